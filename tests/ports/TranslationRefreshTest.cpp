// The refresh against real settings and translation files in a temporary data folder.
#include "ports/TranslationRefresh.h"
#include "ports/PortComposition.h"

#include "ReceptionReset.h"
#include "TestSupport.h"
#include "core/settings/StationState.h"
#include "core/events/ProtocolSlots.h"
#include "intake/translations/TranslationState.h"
#include "platform/Clock.h"
#include "ports/port/PortRegistry.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

DateValue At(int day, int hour)
{
    return DateValue::FromDateTime(QDateTime(QDate(2024, 3, day), QTime(hour, 0, 0)));
}

class TranslationRefresh : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetReception();
        Clock::SetSource([] { return QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0)); });
        WriteTranslation("Objects", "1001;Bank;60\r\n1002;Shop;0\r\n");
        WriteTranslation("Extra", "2001;Depot;0\r\n");
    }
    void TearDown() override
    {
        Clock::SetSource({});
        ResetReception();
    }

    void WritePort(const QString& name, const QByteArray& translate) const
    {
        data.Write("Settings/" + name + ".ini", "[General]\r\nPortType=TCPC\r\nMessageFormat=2\r\n"
                                                "PortDescription=" + name.toLatin1() + "\r\n[Translate]\r\n" +
                                                    translate);
    }
    void WriteTranslation(const QString& name, const QByteArray& idCodes) const
    {
        data.Write("Settings/" + name + ".IDCode", idCodes);
        data.Write("Settings/" + name + ".TypeCode", "BA;3;Burglary;BR\r\n");
    }

    static QStringList Loaded()
    {
        QStringList names;
        for (const auto& translation : TranslationData().Translations)
            names << translation->m_FileName;
        return names;
    }
    static std::shared_ptr<cIDCode> Code(const QString& translation, const QString& code)
    {
        const std::shared_ptr<cTranslate> found = FindTranslation(translation);
        if (!found)
            return nullptr;
        const qsizetype index = found->m_IdCodes.IndexOfCode(code);
        return index < 0 ? nullptr : found->m_IdCodes.At(index);
    }

    TempDataFolder data;
};

TEST_F(TranslationRefresh, AddedRemovedAndRenamedTranslationsFollowThePorts)
{
    WritePort("PortA", "Text=Objects\r\n");
    WritePort("PortB", "SIA=Objects,Extra\r\n");
    CreatePorts();
    ReconcilePortTranslations(true);
    ASSERT_EQ(Loaded(), QStringList({"Objects", "Extra"}));
    const std::shared_ptr<cTranslate> objects = FindTranslation("Objects");
    // One object for both ports' slots.
    EXPECT_EQ(PortData().Ports[0]->GetTranslationCollectionTranslation(ProtocolSlots::Text, 1), objects);
    EXPECT_EQ(PortData().Ports[1]->GetTranslationCollectionTranslation(ProtocolSlots::SIA, 1), objects);

    // Removed from one port only: it stays, the very same object in the same place.
    WritePort("PortA", "Text=\r\n");
    ReconcilePortTranslations(false);
    EXPECT_EQ(Loaded(), QStringList({"Objects", "Extra"}));
    EXPECT_EQ(FindTranslation("Objects"), objects);

    // Renamed: the old name is named by no port any more.
    WriteTranslation("Customers", "3001;Office;0\r\n");
    WritePort("PortB", "SIA=Customers,Extra\r\n");
    ReconcilePortTranslations(false);
    EXPECT_EQ(Loaded(), QStringList({"Extra", "Customers"}));
    EXPECT_NE(Code("Customers", "3001"), nullptr);
}

TEST_F(TranslationRefresh, IDCodesFollowTheirFileAndKeepTheirState)
{
    WritePort("PortA", "Text=Objects\r\n");
    CreatePorts();
    ReconcilePortTranslations(true);
    const std::shared_ptr<cIDCode> bank = Code("Objects", "1001");
    const std::shared_ptr<cIDCode> shop = Code("Objects", "1002");
    ASSERT_TRUE(bank && shop);
    bank->m_LastIncomingEvent = At(5, 11);
    bank->m_NextAliveTestExpirationTime = At(5, 13);
    bank->m_AliveTestIntervalHasExceeded = true;
    bank->m_ServiceMode = 2;
    bank->m_ServicePeriodBegin = At(6, 8);
    bank->m_ServicePeriodEnd = At(6, 18);

    WriteTranslation("Objects", "1001;Bank branch;60\r\n1003;Kiosk;0\r\n");
    ReconcilePortTranslations(false);
    const cTranslate& objects = *FindTranslation("Objects");
    ASSERT_EQ(objects.m_IdCodes.Count(), 2);
    EXPECT_EQ(objects.m_IdCodes.At(0), bank);
    EXPECT_EQ(objects.m_IdCodes.At(1)->m_IdCode, "1003");
    EXPECT_EQ(Code("Objects", "1002"), nullptr);
    EXPECT_EQ(bank->m_ObjectName, "Bank branch");
    EXPECT_EQ(bank->m_LastIncomingEvent, At(5, 11));
    EXPECT_EQ(bank->m_NextAliveTestExpirationTime, At(5, 13));
    EXPECT_TRUE(bank->m_AliveTestIntervalHasExceeded);
    EXPECT_EQ(bank->m_ServiceMode, 2);
    EXPECT_EQ(bank->m_ServicePeriodBegin, At(6, 8));
    EXPECT_EQ(bank->m_ServicePeriodEnd, At(6, 18));
    for (const auto& idCode : objects.m_IdCodes)
        EXPECT_FALSE(idCode->m_IsToBeDeleted) << idCode->m_IdCode.toStdString();
    EXPECT_FALSE(objects.m_IsToBeDeleted);
}

TEST_F(TranslationRefresh, WithoutPortsEverythingGoes)
{
    WritePort("PortA", "Text=Objects,Extra\r\n");
    CreatePorts();
    ReconcilePortTranslations(true);
    ASSERT_EQ(Loaded().size(), 2);
    ResetPortData();
    ReconcilePortTranslations(false);
    EXPECT_TRUE(TranslationData().Translations.isEmpty());
}

TEST_F(TranslationRefresh, SavedLastEventsAreConsumedExceptByAClient)
{
    WritePort("PortA", "Text=Objects\r\n");
    data.Write("Data/Objects.LastEvents", "1001;45356.5;45356.6;0;0;0;0\r\n");
    data.Write("Data/Gone.lastevents", "x\r\n");
    data.Write("Data/Keep.txt", "x\r\n");
    CreatePorts();

    State().IsNetworkClient = true;
    ReconcilePortTranslations(false);
    EXPECT_TRUE(QFile::exists(data.File("Data/Objects.LastEvents")));
    EXPECT_TRUE(QFile::exists(data.File("Data/Gone.lastevents")));

    State().IsNetworkClient = false;
    ReconcilePortTranslations(true);
    EXPECT_FALSE(QFile::exists(data.File("Data/Objects.LastEvents")));
    EXPECT_FALSE(QFile::exists(data.File("Data/Gone.lastevents")));
    EXPECT_TRUE(QFile::exists(data.File("Data/Keep.txt")));
    // Nothing to delete the second time is no error.
    ReconcilePortTranslations(false);
    EXPECT_EQ(Loaded(), QStringList({"Objects"}));
}

}  // namespace
