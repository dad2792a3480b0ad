/*
 * Tests SiaDecoder's two steps. Prepare splits a received block into block letter, extra text,
 * event code and zone, writes the stored code, cuts the account and takes the priority from the
 * port's N or O default. Decode then looks up the event code, zone and modifiers in data-code and
 * zone files written to a temporary folder. The Decoded helper runs Prepare and then Decode on a
 * fresh alarm whose status and reset fields start as "before", so a test can see which fields
 * Decode leaves alone. Missing files leave the raw values, and accounts that cannot name a folder
 * are logged.
 */
#include "intake/datacodes/SiaDecoder.h"

#include "SiaFixtures.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/events/cAlarm.h"
#include "intake/datacodes/DataCodeTexts.h"
#include "intake/translations/cTranslate.h"
#include "platform/Clock.h"
#include "ports/port/cPort.h"

#include <gtest/gtest.h>

namespace {

// One Prepare case: the input fields, followed by the expected results. A decode-error row passes
// an empty account and expects the stored code to stay as the entry set it.
struct PrepareRow {
    const char* code;
    const char* extraText;
    const char* modifier;
    bool decodeErrorReport;
    // Expected.
    const char* stored;
    const char* alarmCode;
    const char* eventCode;
    const char* address;
    const char* eventExtraText;
    const char* prio;
};

TEST(SiaDecoder, PrepareTakesTheBlockApartAndCutsTheIdCodeFromTheAccount)
{
    cPort port;
    // The port's defaults are 6 for N blocks and 8 for O blocks. Other letters keep the alarm's
    // starting priority of "3".
    port.m_DefaultSIAPrioN = 6;
    port.m_DefaultSIAPrioO = 8;
    const PrepareRow rows[] = {
        {"NBA01", "", "", false, "#1234/NBA01", "BA01", "BA", "01", "", "6"},
        {"NBA01", "ri1", "", false, "#1234/Nri1BA01", "BA01", "BA", "01", "ri1", "6"},
        {"OFA123", "", "", false, "#1234/OFA123", "FA123", "FA", "123", "", "8"},
        {"ETA7", "", "ri3", false, "#1234/ETA7", "TA7", "TA", "7", "", "3"},
        {"ADoor forced", "", "", false, "#1234/ADoor forced", "Door forced", "", "", "Door forced", "3"},
        {"N", "", "", false, "#1234/N", "", "", "", "", "6"},
        // The received text of an undecodable message stays as the entry stored it.
        {"xx;garbage", "", "", true, "received", "", "", "", "", "3"},
    };
    for (const PrepareRow& row : rows) {
        cAlarm alarm;
        alarm.m_AlarmCodeToStore = "received";
        alarm.m_Prio = "3";
        alarm.m_ExtraText = row.extraText;
        QString workingCode = row.code;
        // A decode-error report gets an empty account, matching the entry's case where no account
        // could be cut.
        const QString eventCode = SiaDecoder::Prepare(alarm, workingCode, row.extraText,
                                                      row.decodeErrorReport ? "" : "1234", row.modifier, &port,
                                                      row.decodeErrorReport);
        SCOPED_TRACE(row.code);
        EXPECT_EQ(alarm.m_AlarmCodeToStore, row.stored);
        EXPECT_EQ(alarm.m_AlarmCode, row.alarmCode);
        EXPECT_EQ(eventCode, row.eventCode);
        EXPECT_EQ(alarm.m_SIAAddress, row.address);
        EXPECT_EQ(alarm.m_ExtraText, row.eventExtraText);
        EXPECT_EQ(alarm.m_SIAModifier, row.modifier);
        EXPECT_EQ(alarm.m_Prio, row.prio);
        // After Prepare, workingCode holds the account that was cut: "1234", or empty for the
        // decode-error row.
        EXPECT_EQ(workingCode, row.decodeErrorReport ? "" : "1234");
    }
}

TEST(SiaDecoder, PrepareWithoutPortKeepsThePriority)
{
    cAlarm alarm;
    alarm.m_Prio = "3";
    QString workingCode = "NBA01";
    // Without a port, even an N block keeps the given priority.
    SiaDecoder::Prepare(alarm, workingCode, "", "1234", "", nullptr, false);
    EXPECT_EQ(alarm.m_Prio, "3");
}

class SiaDecoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        SiaFixtures::LoadLanguage();
        SiaFixtures::Install(folder, "SiaObjects.DataCode", "Settings/SiaObjects.DataCode");
        SiaFixtures::InstallZones(folder, "1234");
        translation.m_FileName = "SiaObjects";
    }

    cAlarm Decoded(const QString& code, const QString& modifier = QString(), const QString& account = "1234")
    {
        cAlarm alarm;
        alarm.m_IdCode = account;
        // Priority 6 takes the place of a port default, since Decoded passes no port.
        alarm.m_Prio = "6";
        alarm.m_TranslatedPrio = "6";
        // The "before" values show which fields Decode leaves untouched, as in the X-block row.
        alarm.m_SIAStatus = "before";
        alarm.m_ResetTypeCode = "before";
        QString workingCode = code;
        // Prepare runs first: it sets the address and type code that Decode then translates.
        SiaDecoder::Prepare(alarm, workingCode, "", account, modifier, nullptr, false);
        SiaDecoder::Decode(alarm, translation, code, modifier);
        return alarm;
    }

    TempDataFolder folder;
    cTranslate translation;
};

TEST_F(SiaDecoding, EventCodesThroughTheDataCodeFile)
{
    const struct {
        const char* code;
        const char* typeText;
        const char* resetType;
        const char* status;
        const char* prio;
        const char* address;
        const char* typeCode;
    } rows[] = {
        // The reset field's leading blank goes, its letters are upper-cased.
        {"NBA01", "Burglary", "BR", "New", "3", "Front door", "BA"},
        {"OBR01", "Burglary restore", "", "Old", "1", "Entrance", "BR"},
        {"NFA02", "Fire", "FR", "New", "1", "Back office", "FA"},
        // No priority field: the port's default stays.
        {"NFR02", "Fire restore", "", "New", "6", "Back office", "FR"},
        // A code missing from "Event" is its own type text and resets nothing.
        {"NZZ09", "ZZ", "", "New", "6", "09", "ZZ"},
        // Environmental blocks read their own section, and "Event" is not asked.
        {"ETA01", "Temperature high", "TR", "Environment", "4", "Entrance", "TA"},
        {"EBA01", "BA", "", "Environment", "6", "Front door", "BA"},
        // A zone only in the event code's section.
        {"NBA03", "Burglary", "BR", "New", "3", "Strong room", "BA"},
        {"NFA03", "Fire", "FR", "New", "1", "03", "FA"},
        // ASCII text: no type, no zone.
        {"AHello", "", "", "Text", "6", "", ""},
        // Unknown block letters look nothing up and keep the status.
        {"XBA01", "", "", "before", "6", "Front door", "BA"},
    };
    for (const auto& row : rows) {
        const cAlarm alarm = Decoded(row.code);
        SCOPED_TRACE(row.code);
        EXPECT_EQ(alarm.m_TranslatedTypeCode, row.typeText);
        EXPECT_EQ(alarm.m_ResetTypeCode, row.resetType);
        EXPECT_EQ(alarm.m_SIAStatus, row.status);
        EXPECT_EQ(alarm.m_TranslatedPrio, row.prio);
        EXPECT_EQ(alarm.m_SIAAddress, row.address);
        EXPECT_EQ(alarm.m_TypeCode, row.typeCode);
    }
}

TEST_F(SiaDecoding, ModifiersThroughTheDataCodeFile)
{
    // "ri" becomes Area and "pi" becomes Person. The unknown "xy" and the "/tail" after the slash
    // are kept as received.
    EXPECT_EQ(Decoded("NBA01", "ri12,pi3,xy/tail").m_SIAModifier, "Area12,Person3,xy/tail");
    EXPECT_EQ(Decoded("NBA01", "").m_SIAModifier, "");
}

TEST_F(SiaDecoding, MissingFilesLeaveTheEventCodeAndTheZone)
{
    translation.m_FileName = "NoSuchTranslation";
    // With no data-code file, the type text is the event code, nothing is reset and the modifier
    // stays raw. Account 5678 has no zone file here, so the address is the zone number, and
    // missing files are not logged.
    const cAlarm alarm = Decoded("NBA01", "ri12", "5678");
    EXPECT_EQ(alarm.m_TranslatedTypeCode, "BA");
    EXPECT_EQ(alarm.m_ResetTypeCode, "");
    EXPECT_EQ(alarm.m_SIAModifier, "ri12");
    EXPECT_EQ(alarm.m_SIAAddress, "01");
    EXPECT_EQ(alarm.m_TranslatedPrio, "6");
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

TEST_F(SiaDecoding, EveryTranslationTriedLooksUpTheReceivedZone)
{
    folder.Write("Information/SIA/5678/Zones.SIA", "[General]\r\n01=Store room\r\n");
    cAlarm alarm = Decoded("NBA01");
    ASSERT_EQ(alarm.m_SIAAddress, "Front door");
    // The next translation cuts another account from the code text.
    alarm.m_IdCode = "5678";
    // The zone lookup uses the alarm's m_IdCode at Decode time, so a later translation with
    // another account reads that account's zone file.
    SiaDecoder::Decode(alarm, translation, "NBA01", "");
    EXPECT_EQ(alarm.m_SIAAddress, "Store room");
}

TEST_F(SiaDecoding, AccountThatCannotNameAFolderReadsNoZoneFileAndIsLogged)
{
    // What "Information/SIA/../Zones.SIA" would read.
    folder.Write("Information/Zones.SIA", "[General]\r\n01=Outside\r\n");
    folder.Write("Information/SIA/Zones.SIA", "[General]\r\n01=Outside\r\n");
    // Each of the five accounts is refused before any file is read, so the address stays "01" and
    // one syslog line is written per account.
    for (const char* account : {"..", "", "a/b", "a\\b", "12\x01"}) {
        SCOPED_TRACE(account);
        EXPECT_EQ(Decoded("NBA01", "", account).m_SIAAddress, "01");
    }
    const QStringList entries = SysLogEntries();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries.first(), "3;Zone file not read: account refused (..)");
    // The non-printable character in the last account is logged as "?".
    EXPECT_EQ(entries.last(), "3;Zone file not read: account refused (12?)");
}

}  // namespace
