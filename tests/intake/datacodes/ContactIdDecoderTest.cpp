#include "intake/datacodes/ContactIdDecoder.h"

#include "SiaFixtures.h"
#include "TestSupport.h"
#include "core/events/cAlarm.h"
#include "intake/translations/cTranslate.h"

#include <gtest/gtest.h>

namespace {

class ContactIdDecoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        SiaFixtures::LoadLanguage();
        SiaFixtures::Install(folder, "CidObjects.DataCode", "Settings/CidObjects.DataCode");
        // ID code 1-4, qualifier 5, event code 6-8, group 9-10, zone 11-13.
        translation.m_FileName = "CidObjects";
        translation.m_TypeCode_Format_StartPos = 6;
        translation.m_TypeCode_Format_Length = 3;
        translation.m_Group_Format_StartPos = 9;
        translation.m_Group_Format_Length = 2;
        translation.m_Zone_Format_StartPos = 11;
        translation.m_Zone_Format_Length = 3;
    }

    // The qualifier is what the translation's priority field cut.
    cAlarm Decoded(const QString& code)
    {
        cAlarm alarm;
        alarm.m_Prio = code.mid(4, 1);
        alarm.m_TranslatedPrio = alarm.m_Prio;
        ContactIdDecoder::Decode(alarm, translation, ContactIdDecoder::Prepare(code));
        return alarm;
    }

    TempDataFolder folder;
    cTranslate translation;
};

TEST_F(ContactIdDecoding, QualifierKindGroupAndZone)
{
    const struct {
        const char* code;
        const char* typeCode;
        const char* typeText;
        const char* status;
        const char* address;
        const char* resetType;
        const char* prio;
    } rows[] = {
        {"1234113001015", "130", "Burglary", "Zone alarm", "Group 01/Zone 015", "*", "2"},
        {"1234313001015", "130", "Burglary", "Zone restore", "Group 01/Zone 015", "", "2"},
        {"1234613001015", "130", "Burglary", "Still present", "Group 01/Zone 015", "", "2"},
        // The kind is read in upper case.
        {"1234140102007", "401", "Opening", "User event", "Group 02/User 007", "*", "5"},
        {"1234340102007", "401", "Opening", "User restore", "Group 02/User 007", "", "5"},
        // Other qualifiers keep the status text; the address is still made.
        {"1234213001015", "130", "Burglary", "", "Group 01/Zone 015", "", "2"},
        // A code without an entry: its own type text, no status or address, and a new event
        // still waits for its restore.
        {"1234160201000", "602", "602", "", "", "*", "1"},
        {"1234360201000", "602", "602", "", "", "", "3"},
        // Lower-case received codes are read in upper case.
        {"1234113a01015", "13A", "13A", "", "", "*", "1"},
    };
    for (const auto& row : rows) {
        const cAlarm alarm = Decoded(row.code);
        SCOPED_TRACE(row.code);
        EXPECT_EQ(alarm.m_TypeCode, row.typeCode);
        EXPECT_EQ(alarm.m_TranslatedTypeCode, row.typeText);
        EXPECT_EQ(alarm.m_SIAStatus, row.status);
        EXPECT_EQ(alarm.m_SIAAddress, row.address);
        EXPECT_EQ(alarm.m_ResetTypeCode, row.resetType);
        EXPECT_EQ(alarm.m_TranslatedPrio, row.prio);
    }
}

TEST_F(ContactIdDecoding, GroupAndZoneOnlyWhereTheLayoutPlacesThem)
{
    translation.m_Group_Format_StartPos = 0;
    translation.m_Zone_Format_StartPos = 0;
    EXPECT_EQ(Decoded("1234113001015").m_SIAAddress, "Group /Zone ");
}

TEST_F(ContactIdDecoding, WithoutTypeFieldOrGivenTypeNothingIsDecoded)
{
    translation.m_TypeCode_Format_Length = 0;
    const cAlarm alarm = Decoded("1234113001015");
    EXPECT_EQ(alarm.m_TypeCode, "");
    EXPECT_EQ(alarm.m_SIAStatus, "");
    EXPECT_EQ(alarm.m_SIAAddress, "");
    // Not even a new event waits: there is no type to wait with.
    EXPECT_EQ(alarm.m_ResetTypeCode, "");
}

TEST_F(ContactIdDecoding, WithoutTypeFieldTheGivenTypeIsDecoded)
{
    translation.m_TypeCode_Format_Length = 0;
    cAlarm alarm;
    alarm.m_Prio = "1";
    alarm.m_TypeCode = "130";
    ContactIdDecoder::Decode(alarm, translation, "1234113001015");
    EXPECT_EQ(alarm.m_TranslatedTypeCode, "Burglary");
    EXPECT_EQ(alarm.m_SIAStatus, "Zone alarm");
    EXPECT_EQ(alarm.m_ResetTypeCode, "*");
}

TEST_F(ContactIdDecoding, MissingDataCodeFileKeepsTheCutCode)
{
    translation.m_FileName = "NoSuchTranslation";
    const cAlarm alarm = Decoded("1234113001015");
    EXPECT_EQ(alarm.m_TranslatedTypeCode, "130");
    EXPECT_EQ(alarm.m_SIAStatus, "");
    EXPECT_EQ(alarm.m_ResetTypeCode, "*");
    EXPECT_EQ(alarm.m_TranslatedPrio, "1");
}

}  // namespace
