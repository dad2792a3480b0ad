/*
 * Tests feed SIA and Contact ID events through AppendAlarm on a fixture station, then check the
 * lines written to the day's alarm file, the stored statuses, the repeat flags and any held
 * restore events. SetUp installs zone files for account 1234 and ties the clock to the fixture's
 * now, so a test moves time by changing it. It also sets an alarm-file format whose fields the
 * expected lines spell out, and turns on auto-acknowledging of reset events. TearDown gives the
 * clock its default source back. A restore that matches an open alarm moves that alarm to status
 * 5, both in memory and in the stored record.
 */
#include "intake/entry/AlarmEntry.h"

#include "EntryStation.h"
#include "SiaFixtures.h"
#include "StoredRecord.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventStore.h"
#include "intake/entry/AlarmEntryState.h"
#include "intake/reset/HeldResetEvents.h"
#include "core/events/ProtocolSlots.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

// SIA and Contact ID events through the alarm entry, with the data-code, zone and
// translation files of tests/fixtures/sia, read back from the day's alarm file.
class DataCodeEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        SiaFixtures::LoadLanguage();
        SiaFixtures::InstallZones(station.folder, "1234");
        // The lambda reads now on every call, so assigning a later time to now advances the clock
        // seen by the held-reset timeout.
        Clock::SetSource([this] { return now; });
        Config().AlarmPopup = false;
        // Each expected alarm line below lists these pipe-separated fields in this order. Changing
        // the format means changing every expected string.
        Config().AlarmFileFormat = "[ProtocolType]|[IdCode]|[TrIDCode]|[TrTypeCode]|[TrPrio]|[Status]|[SIAStatus]|"
                                   "[SIAAddress]|[SIAModifier]|[AlarmCode]|[ExtraText]|[AlarmCodeToStore]";
        // With 1, a matching restore acknowledges its alarm (status 5). Tests that need alarms
        // left open set it to 0.
        Config().AutoAckResetEvents = 1;
    }
    void TearDown() override { Clock::SetSource({}); }

    // The account becomes the object ID and the block is the received SIA text. The modifier and
    // extra text are empty unless given.
    void Sia(const char* account, const char* block, const char* modifier = "", const char* extraText = "")
    {
        AppendAlarm({.AlarmTime = now, .ProtocolType = "SIA", .DefaultAlarmCode = block, .ExtraText = extraText,
                     .ObjectID = account, .PortObject = station.port.get(),
                     .TranslationNumberToUse = ProtocolSlots::SIA, .SIAModifier = modifier});
    }
    // The Contact ID code carries the account in its own digits, so no object ID is set.
    void ContactId(const char* code)
    {
        AppendAlarm({.AlarmTime = now, .ProtocolType = "ContactID", .DefaultAlarmCode = code,
                     .PortObject = station.port.get(), .TranslationNumberToUse = ProtocolSlots::ContactID});
    }


    EntryStation station{QStringLiteral("sia"), QStringLiteral("PortSia")};
    QDateTime now = EntryStation::Now;
};

TEST_F(DataCodeEntry, SiaBurglaryAcknowledgedByItsRestore)
{
    // The modifier "ri12,pi3/x" is written as "Area12,Person3/x". The restore NBR02 is for the
    // same zone 02, so it acknowledges the first alarm.
    Sia("1234", "NBA02", "ri12,pi3/x");
    Sia("1234", "NBR02");

    EXPECT_EQ(EntryStation::AlarmLines(),
              QStringList({"SIA|1234|Bank North|Burglary|3|2|New|Back office|Area12,Person3/x|BA02||#1234/NBA02",
                           "SIA|1234|Bank North|Burglary restore|1|4|New|Back office||BR02||#1234/NBR02"}));
    const cAlarm& alarm = *EventStore().Alarms.at(0);
    EXPECT_EQ(alarm.m_Status, 5);
    // The status is checked in memory and in the stored record. m_SIADataCode keeps only the
    // two-letter event code.
    EXPECT_EQ(StatusOnDisk(alarm), 5);
    EXPECT_EQ(alarm.m_SIADataCode, "BA");
    EXPECT_EQ(EventStore().Alarms.at(1)->m_SIADataCode, "BR");
}

TEST_F(DataCodeEntry, SiaRestoreOfAnotherZoneLeavesTheAlarmWaiting)
{
    Sia("1234", "NBA02");
    // The restore is for zone 05 and finds no matching alarm, so the zone 02 alarm stays at 2 and
    // the restore keeps status 0.
    Sia("1234", "NBR05");
    EXPECT_EQ(EventStore().Alarms.at(0)->m_Status, 2);
    EXPECT_EQ(EventStore().Alarms.at(1)->m_Status, 0);
}

TEST_F(DataCodeEntry, SiaBlocksZonesAndCodes)
{
    Sia("1234", "NBA03");                  // zone only in the event code's section
    Sia("1234", "NFA03");                  // the same zone of another event code
    Sia("1234", "NBA01", "", "ri1");       // extra text after the block letter
    Sia("1234", "NZZ05");                  // event code missing from the data-code file
    Sia("1234", "OFR02");                  // old event: the port's O priority, no data-code priority
    Sia("1234", "ETA01");                  // environmental section
    Sia("1234", "ADoor forced open");      // ASCII block
    Sia("4321", "NBA01");                  // unknown account, no zone file

    // The status field follows the block letter: N gives New, O gives Old, E gives Environment, A
    // gives Text. The unknown account 4321 shows its own number as the translated ID.
    EXPECT_EQ(EntryStation::AlarmLines(),
              QStringList({"SIA|1234|Bank North|Burglary|3|2|New|Strong room||BA03||#1234/NBA03",
                           "SIA|1234|Bank North|Fire|1|2|New|03||FA03||#1234/NFA03",
                           "SIA|1234|Bank North|Burglary|3|2|New|Front door||BA01|ri1|#1234/Nri1BA01",
                           "SIA|1234|Bank North|ZZ|6|0|New|05||ZZ05||#1234/NZZ05",
                           "SIA|1234|Bank North|Fire restore|8|0|Old|Back office||FR02||#1234/OFR02",
                           "SIA|1234|Bank North|Temperature high|4|2|Environment|Entrance||TA01||#1234/ETA01",
                           "SIA|1234|Bank North||3|0|Text|||Door forced open|Door forced open|#1234/ADoor forced open",
                           "SIA|4321|4321|Burglary|3|2|New|01||BA01||#4321/NBA01"}));
}

TEST_F(DataCodeEntry, UndecodableSiaTextIsTheStationsOwnEvent)
{
    // The raw text of an undecodable message is written with the decode-error type text and its
    // originator. The ';' in the received text appears as ':' in the line, and no data code is
    // set.
    AppendAlarm({.AlarmTime = now, .ProtocolType = "Quelvar", .DefaultType = Config().SIADecodeErrorType,
                 .DefaultAlarmCode = "#1234|Nri;BA", .Originator = "receiver", .PortObject = station.port.get(),
                 .TranslationNumberToUse = ProtocolSlots::SIA});

    EXPECT_EQ(EntryStation::AlarmLines(),
              QStringList({"Quelvar|||SIA text not decoded (Alarm receiver)|3|0||||||#1234|Nri:BA"}));
    EXPECT_EQ(EventStore().Alarms.at(0)->m_SIADataCode, "");
}

TEST_F(DataCodeEntry, ContactIdAlarmAndItsRestore)
{
    ContactId("1234113001015");
    ContactId("1234313001015");

    // For Contact ID, the priority comes from the data-code file. The status text comes from the
    // qualifier digit, and the restore's own status is 4.
    EXPECT_EQ(EntryStation::AlarmLines(),
              QStringList({"ContactID|1234|Bank North|Burglary|2|2|Zone alarm|Group 01/Zone 015||1234113001015||"
                           "1234113001015",
                           "ContactID|1234|Bank North|Burglary|2|4|Zone restore|Group 01/Zone 015||1234313001015||"
                           "1234313001015"}));
    const cAlarm& alarm = *EventStore().Alarms.at(0);
    // "*" marks a new Contact ID event that waits for its restore.
    EXPECT_EQ(alarm.m_ResetTypeCode, "*");
    EXPECT_EQ(alarm.m_Status, 5);
    EXPECT_EQ(StatusOnDisk(alarm), 5);
}

// Repeats and restores find their alarm by zone among many open alarms of one object.
TEST_F(DataCodeEntry, RepeatsAndRestoresOfManyZonesOfOneObject)
{
    // Auto-acknowledge is off, so every alarm stays open while the repeat checks run.
    Config().AutoAckResetEvents = 0;
    for (const char* zone : {"01", "02", "03", "04", "05"})
        Sia("1234", (QByteArray("NBA") + zone).constData());
    ContactId("1234113001015");
    ContactId("1234113001016");
    const auto& alarms = EventStore().Alarms;
    // Five SIA zones plus two Contact ID zones make 7 alarms.
    ASSERT_EQ(alarms.size(), 7u);
    for (const auto& alarm : alarms)
        EXPECT_FALSE(alarm->m_Repeated) << qPrintable(alarm->m_AlarmCodeToStore);

    Sia("1234", "NBA04");
    EXPECT_FALSE(alarms.back()->m_Repeated) << "SIA: only when the stored reset code is the new data code";
    Sia("1234", "NBA09");
    EXPECT_FALSE(alarms.back()->m_Repeated) << "a zone of its own";
    Sia("5678", "NBA04");
    EXPECT_FALSE(alarms.back()->m_Repeated) << "another object";
    ContactId("1234113001016");
    EXPECT_TRUE(alarms.back()->m_Repeated) << "same Contact ID zone";
    ContactId("1234113001017");
    EXPECT_FALSE(alarms.back()->m_Repeated);

    Config().AutoAckResetEvents = 1;
    // Zone 02 is "Back office" for both codes (tests/fixtures/sia).
    Sia("1234", "NBR02");
    // With auto-acknowledge back on, NBR02 acknowledges index 1 (SIA zone 02) and the Contact ID
    // restore acknowledges index 5 (zone 015). The other five of the first seven stay at 2.
    ContactId("1234313001015");
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(alarms.at(i)->m_Status, i == 1 || i == 5 ? 5 : 2) << qPrintable(alarms.at(i)->m_AlarmCodeToStore);
    ContactId("1234113001015");
    // Zone 015 raises a fresh alarm, not a repeat, because its earlier alarm was restored.
    EXPECT_FALSE(alarms.back()->m_Repeated) << "its alarm was restored";
}

TEST_F(DataCodeEntry, ContactIdUserEventAndUnknownCode)
{
    ContactId("1234140102007");
    // Code 602 has no data-code entry, so its type text is the code itself, with priority 1 and no
    // status or address.
    ContactId("1234160201000");
    EXPECT_EQ(EntryStation::AlarmLines(),
              QStringList({"ContactID|1234|Bank North|Opening|5|2|User event|Group 02/User 007||1234140102007||"
                           "1234140102007",
                           "ContactID|1234|Bank North|602|1|2||||1234160201000||1234160201000"}));
}

TEST_F(DataCodeEntry, RestoreBeforeItsAlarmIsHeldUntilTheAlarmComes)
{
    // A 30 s timeout lets a restore with no matching alarm be held instead of written.
    Config().UnAssociatedResetEventsTimeout = 30;
    // The vault's reset object reports the restore through another path first.
    Sia("9001", "NBR02");
    EXPECT_TRUE(EntryStation::AlarmLines().isEmpty());
    // Nothing is written yet; the restore waits in the pending list.
    ASSERT_EQ(EntryState().PendingResetEvents.size(), 1u);

    now = now.addSecs(5);
    // The alarm arrives 5 s later, inside the timeout. The held restore is released after it, so
    // the alarm file shows the alarm first and then the restore, and the alarm ends at status 5.
    Sia("9000", "NBA02");

    EXPECT_TRUE(EntryState().PendingResetEvents.empty());
    EXPECT_EQ(EntryStation::AlarmLines(),
              QStringList({"SIA|9000|Vault|Burglary|3|2|New|02||BA02||#9000/NBA02",
                           "SIA|9001|Vault door|Burglary restore|1|4|New|02||BR02||#9001/NBR02"}));
    EXPECT_EQ(EventStore().Alarms.at(0)->m_Status, 5);
}

TEST_F(DataCodeEntry, HeldRestoreWithoutAlarmIsReleasedAfterTheTimeout)
{
    Config().UnAssociatedResetEventsTimeout = 30;
    Sia("9001", "NBR02");

    // At exactly 30 s the restore is still held. Release happens only once the timeout is
    // exceeded, here at 31 s.
    now = now.addSecs(30);
    HeldResetEvents::ReleaseDue();
    EXPECT_TRUE(EntryStation::AlarmLines().isEmpty());

    now = now.addSecs(1);
    HeldResetEvents::ReleaseDue();
    EXPECT_TRUE(EntryState().PendingResetEvents.empty());
    // Released without an alarm, the restore is written with status 0.
    EXPECT_EQ(EntryStation::AlarmLines(),
              QStringList({"SIA|9001|Vault door|Burglary restore|1|0|New|02||BR02||#9001/NBR02"}));
}

TEST_F(DataCodeEntry, NothingIsHeldWhileTheTimeoutIsZero)
{
    // With the timeout left at zero, the restore is written at once and nothing is held.
    Sia("9001", "NBR02");
    EXPECT_TRUE(EntryState().PendingResetEvents.empty());
    EXPECT_EQ(EntryStation::AlarmLines().size(), 1);
}

}  // namespace
