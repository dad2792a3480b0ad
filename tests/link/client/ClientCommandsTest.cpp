// A client's handling of single server frames, without a socket.
#include "FakeMainWindow.h"
#include "LinkRecordSamples.h"
#include "StoreFill.h"
#include "SysLogLines.h"
#include "TestSupport.h"

#include "core/dispatch/DispatchState.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "intake/translations/TranslationState.h"
#include "link/client/ClientCommands.h"
#include "link/client/ClientEventMirror.h"
#include "link/client/ClientLinkState.h"
#include "link/wire/IdCodeUpdatePayload.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkEventRecord.h"
#include "link/LinkSettings.h"
#include "link/wire/StationLinkCommand.h"
#include "link/wire/TranslationPayload.h"

#include <QDir>
#include <array>
#include <gtest/gtest.h>

namespace {

using Cmd = StationLinkCommand;

class ClientCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { State().IsNetworkClient = true; }

    // Turns the command into its numeric code and hands a single frame to ClientCommands::Handle,
    // with no socket involved. The result is true when the frame was read and false when it was
    // refused. The payload is empty by default for commands such as REMOVETRANSLATIONS, LOGOUT or
    // REMOVEPORTTREE.
    bool Handle(Cmd code, const QByteArray& payload = {})
    {
        return ClientCommands::Handle(StationLinkFrame{CodeOf(code), payload});
    }
    // Builds the head shared by the commands that name one identity code of one translation: the
    // translation's file name, then the code, each as a short string. Callers append any further
    // fields.
    QByteArray Named(const QString& translation, const QString& idCode)
    {
        return PackShortString(translation) + PackShortString(idCode);
    }

    // Temporary data folder for the test; tests that check log lines create LogFiles_Client inside
    // it first.
    TempDataFolder data;
    // Records the calls the handlers make on the main window as text lines, which the tests pick
    // out with CallsStartingWith.
    FakeMainWindow window;
};

// The sample event as the server sends it, with the record number and status given.
QByteArray SampleRecord(qint32 filePointer, qint16 status)
{
    // Every field except the record number and the status comes from SampleAlarm, so two records
    // with the same number describe the same event.
    cAlarm alarm = SampleAlarm();
    alarm.m_FilePointer = filePointer;
    alarm.m_Status = status;
    return LinkEventRecord::Build(alarm);
}

// Two identical translations arrive. Every command that names a translation must act only on the
// first one with that file name, and the second must keep the sample's values.
TEST_F(ClientCommandsTest, TranslationsArriveInOrderAndNamedCommandsTakeTheFirst)
{
    const cTranslate sample = SampleTranslation();
    ASSERT_TRUE(Handle(Cmd::TRANSLATION, TranslationPayload::Build(sample)));
    ASSERT_TRUE(Handle(Cmd::TRANSLATION, TranslationPayload::Build(sample)));
    const auto& translations = TranslationData().Translations;
    ASSERT_EQ(translations.size(), 2);

    // After the name come the service mode (3) and two packed dates.
    ASSERT_TRUE(Handle(Cmd::SETSERVICEMODE, Named(sample.m_FileName, "1001") + IntToBytes(3)
                                                + PackDateTime(SampleDate(1, 0)) + PackDateTime(SampleDate(2, 0))));
    EXPECT_EQ(translations[0]->m_IdCodes.At(0)->m_ServiceMode, 3);
    // The second translation of the same name still has the sample's mode, so the lookup stopped
    // at the first match.
    EXPECT_EQ(translations[1]->m_IdCodes.At(0)->m_ServiceMode, SampleIdCode("1001")->m_ServiceMode);
    EXPECT_FALSE(translations[0]->m_IdCodes.At(0)->m_AliveTestIntervalHasExceeded);

    // The update replaces code 1002 where it stands: index 1 before and after, with the new object
    // name.
    cIDCode update = *SampleIdCode("1002");
    update.m_ObjectName = "Changed";
    ASSERT_TRUE(Handle(Cmd::UPDATEIDCODE, IdCodeUpdatePayload::Build(sample.m_FileName, update)));
    EXPECT_EQ(translations[0]->m_IdCodes.At(1)->m_ObjectName, "Changed");
    EXPECT_EQ(translations[0]->m_IdCodes.IndexOfCode("1002"), 1);

    // The flag is set by hand so that RESETALIVETESTTIMER can be seen to clear it.
    translations[0]->m_IdCodes.At(0)->m_AliveTestIntervalHasExceeded = true;
    ASSERT_TRUE(Handle(Cmd::RESETALIVETESTTIMER, Named(sample.m_FileName, "1001")));
    EXPECT_FALSE(translations[0]->m_IdCodes.At(0)->m_AliveTestIntervalHasExceeded);
    // Names compare with case; an unknown one changes nothing.
    ASSERT_TRUE(Handle(Cmd::SETSERVICEMODE, Named(sample.m_FileName.toUpper(), "1001") + IntToBytes(1)
                                                + PackDateTime(DateValue()) + PackDateTime(DateValue())));
    // The upper-cased name matched nothing, so the mode stays at the earlier 3. The frame still
    // counts as handled, since an unknown name is not a malformed payload.
    EXPECT_EQ(translations[0]->m_IdCodes.At(0)->m_ServiceMode, 3);

    // REMOVETRANSLATIONS carries no payload. translations is a reference to the live list, so it
    // sees the list being emptied.
    ASSERT_TRUE(Handle(Cmd::REMOVETRANSLATIONS));
    EXPECT_TRUE(translations.isEmpty());
}

TEST_F(ClientCommandsTest, PortTreeReselectsThePathSavedAtItsRemoval)
{
    const QStringList nodes = {"A", "\\B", "\\\\C", "\\D"};
    QByteArray payload;
    for (const QString& node : nodes)
        payload += PackShortString(node);
    // The node strings, leading backslashes included, reach the window unchanged.
    ASSERT_TRUE(Handle(Cmd::PORTTREE, payload));
    EXPECT_EQ(window.treeNodes, nodes);
    // A first tree reselects nothing, because no removal has saved a path yet.
    EXPECT_TRUE(window.CallsStartingWith("SelectTranslationNode").isEmpty());

    // The fake window reports this path as selected when the tree is removed.
    window.selectedNodePath = "A\\B\\C";
    ASSERT_TRUE(Handle(Cmd::REMOVEPORTTREE));
    // Two removals in a row still lead to exactly one reselection, by path, once the tree arrives
    // again.
    ASSERT_TRUE(Handle(Cmd::REMOVEPORTTREE));
    ASSERT_TRUE(Handle(Cmd::PORTTREE, payload));
    EXPECT_EQ(window.CallsStartingWith("SelectTranslationNode"), QStringList{"SelectTranslationNode A\\B\\C byPath=1"});
}

TEST_F(ClientCommandsTest, LogoutOpensTheLoginWindowWhenSoConfigured)
{
    LinkConfig().ViewLoginFormAutomatically = true;
    ASSERT_TRUE(Handle(Cmd::LOGOUT));
    EXPECT_EQ(window.CallsStartingWith("Menu_File_Login_Click").size(), 1);
}

TEST_F(ClientCommandsTest, ServerShutdownEndsTheClientOnlyWithoutReconnecting)
{
    LinkConfig().NetworkReconnectInterval = 60000;
    // With a reconnect interval above zero, a shutdown notice leaves the station open to
    // reconnect. Only an interval of 0 shows the message and closes the station, once.
    ASSERT_TRUE(Handle(Cmd::SERVERISSHUTTINGDOWN));
    EXPECT_TRUE(window.CallsStartingWith("CloseStation").isEmpty());
    LinkConfig().NetworkReconnectInterval = 0;
    ASSERT_TRUE(Handle(Cmd::SERVERISSHUTTINGDOWN));
    EXPECT_EQ(window.CallsStartingWith("ShowMessage 48").size(), 1);
    EXPECT_EQ(window.CallsStartingWith("CloseStation").size(), 1);
}

// The lists hear of the server's change as the server's, so the link does not send it back.
TEST_F(ClientCommandsTest, OldEventChangesTheHeldEventOnce)
{
    // A status pair that an OLDEVENT moves the event through, starting from the status the event
    // was held with.
    struct Case {
        qint16 before;
        qint16 after;
    };
    const QList<Case> cases = {
        {EventStatus::New, EventStatus::Acknowledged},
        {EventStatus::New, EventStatus::Deleted},
        {EventStatus::New, EventStatus::ResetOrClosed},
        {EventStatus::Acknowledged, EventStatus::Deleted},
    };
    for (const Case& c : cases) {
        // The store and the recorded calls are reset for each case, so the counts below are per
        // case.
        ResetEventStore();
        window.calls.clear();
        cAlarm alarm = SampleAlarm();
        alarm.m_Status = c.before;
        ASSERT_TRUE(Handle(Cmd::INITIALEVENT, LinkEventRecord::Build(alarm)));
        alarm.m_Status = c.after;
        ASSERT_TRUE(Handle(Cmd::OLDEVENT, LinkEventRecord::Build(alarm)));
        // The window hears of one addition and one change, both marked as the server's. K4711 is
        // the sample event's key.
        EXPECT_EQ(window.CallsStartingWith("Added"), QStringList{"Added K4711 server"});
        EXPECT_EQ(window.CallsStartingWith("Changed"),
                  QStringList{QStringLiteral("Changed K4711 %1>%2 server").arg(c.before).arg(c.after)});
        // The change updated the held event in place and did not add a second one.
        ASSERT_EQ(EventStore().Alarms.size(), 1u);
        EXPECT_EQ(EventStore().Alarms[0]->m_Status, c.after);
    }
}

// The mirror keeps one copy of a text its events carry alike, and still follows every change
// of the server's event field for field: each text changed in turn, the others left as they were.
TEST_F(ClientCommandsTest, HeldEventsShareTheirTextsAndFollowEveryChange)
{
    cAlarm first = SampleAlarm();
    cAlarm server = SampleAlarm();
    server.m_FilePointer = first.m_FilePointer + 1;
    server.m_AlarmCode = "another code";
    ASSERT_TRUE(Handle(Cmd::INITIALEVENT, LinkEventRecord::Build(first)));
    ASSERT_TRUE(Handle(Cmd::NEWEVENT, LinkEventRecord::Build(server)));
    const auto& alarms = EventStore().Alarms;
    ASSERT_EQ(alarms.size(), 2u);
    // Equal texts in different events point at the same buffer, so the mirror shares one copy.
    EXPECT_EQ(alarms[0]->m_TranslatedIDCode.constData(), alarms[1]->m_TranslatedIDCode.constData());
    EXPECT_EQ(alarms[1]->m_AlarmCode, "another code");

    // Every text field of an event, as pointers to members, is changed one at a time below.
    const std::array texts = {
        &cAlarm::m_AlarmCodeToStore, &cAlarm::m_AlarmCode,      &cAlarm::m_ExtraText,        &cAlarm::m_ProtocolType,
        &cAlarm::m_TranslatedPrio,   &cAlarm::m_TranslatedTypeCode, &cAlarm::m_TranslatedIDCode,
        &cAlarm::m_TranslatedMapName, &cAlarm::m_TranslationFile, &cAlarm::m_ResetTypeCode,  &cAlarm::m_Prio,
        &cAlarm::m_TypeCode,         &cAlarm::m_IdCode,         &cAlarm::m_SIAStatus,        &cAlarm::m_SIAAddress,
        &cAlarm::m_SIAModifier,      &cAlarm::m_SmallComment,   &cAlarm::m_Originator,       &cAlarm::m_User,
        &cAlarm::m_PortDescription,  &cAlarm::m_Customer,       &cAlarm::m_LineCardNumber,   &cAlarm::m_ResetIdCode,
        &cAlarm::m_ObjectInformation};
    for (size_t field = 0; field < texts.size(); ++field) {
        const std::shared_ptr<const cAlarm> held = alarms[1];
        // The next field in the list, wrapping from the last field back to the first. It must keep
        // its buffer while its neighbour changes.
        const QString* untouched = &(held.get()->*texts[(field + 1) % texts.size()]);
        const QChar* untouchedText = untouched->constData();
        server.*texts[field] = QStringLiteral("changed %1").arg(field);
        // The status alternates too: odd fields give Acknowledged and even fields give
        // ResetOrClosed, so every pass also changes the status.
        server.m_Status = field % 2 ? EventStatus::Acknowledged : EventStatus::ResetOrClosed;
        ASSERT_TRUE(Handle(Cmd::OLDEVENT, LinkEventRecord::Build(server)));
        // The same object is still held, so the change was applied to it and did not replace it.
        ASSERT_EQ(alarms[1], held);
        // Comparing the serialised records checks every field at once against the server's event.
        EXPECT_EQ(LinkEventRecord::Build(*held), LinkEventRecord::Build(server)) << field;
        EXPECT_EQ(untouched->constData(), untouchedText) << field;
    }
    // The other event, which shares texts with the changed one, is unaffected.
    EXPECT_EQ(LinkEventRecord::Build(*alarms[0]), LinkEventRecord::Build(first));
}

TEST_F(ClientCommandsTest, NewEventIsPresentedOnlyWhenOpen)
{
    // Sound is asked only for priorities from 3 to 5. Priority "6" is above the range, and an
    // empty priority stays silent.
    Config().AlarmSound = 2;
    Config().SoundPrioMin = 3;
    Config().SoundPrioMax = 5;
    struct Case {
        qint16 status;
        QString prio;
        qint16 sound;
    };
    const QList<Case> cases = {
        {EventStatus::New, "4", SoundStates::PlayOnceAsked},
        {EventStatus::New, "6", SoundStates::Silent},
        {EventStatus::New, "", SoundStates::Silent},
        {EventStatus::ResetOrClosed, "4", SoundStates::Silent},
    };
    // Each case gets its own record number, so every frame is a new event rather than a change.
    qint32 number = 1;
    for (const Case& c : cases) {
        State().SoundState = SoundStates::Silent;
        Dispatch().CurrentAlarm.reset();
        cAlarm alarm = SampleAlarm();
        alarm.m_FilePointer = number++;
        alarm.m_Status = c.status;
        alarm.m_TranslatedPrio = c.prio;
        ASSERT_TRUE(Handle(Cmd::NEWEVENT, LinkEventRecord::Build(alarm)));
        EXPECT_EQ(State().SoundState, c.sound) << c.status << " " << c.prio.toStdString();
        // Only an event that is not ResetOrClosed becomes the current alarm; a closed one leaves
        // the weak pointer expired.
        EXPECT_EQ(!Dispatch().CurrentAlarm.expired(), c.status != EventStatus::ResetOrClosed);
    }
}

// A year outside 100 to 9999 would arrive as another date; the frame is not read (the link
// logs it) and nothing is stored, nor is the held event changed.
TEST_F(ClientCommandsTest, EventsWithYearsTheLinkCannotCarryAreRefused)
{
    cAlarm held = SampleAlarm();
    ASSERT_TRUE(Handle(Cmd::INITIALEVENT, LinkEventRecord::Build(held)));
    ASSERT_EQ(EventStore().Alarms.size(), 1u);
    // The held event's time stamp is kept to show that the refused OLDEVENT left it alone.
    const DateValue heldTime = EventStore().Alarms.front()->m_TimeStamp;

    cAlarm fresh = SampleAlarm();
    fresh.m_FilePointer = held.m_FilePointer + 1;
    QByteArray newEvent = LinkEventRecord::Build(fresh);
    // The time stamp's year stands behind the record number, three flags and the status.
    newEvent.replace(12, 2, QByteArray::fromHex("0032"));
    // 0x0032 is year 50, below 100, so the frame is refused (false) and nothing is added.
    EXPECT_FALSE(Handle(Cmd::NEWEVENT, newEvent));
    QByteArray oldEvent = LinkEventRecord::Build(held);
    // 0x2710 is year 10000, one past 9999.
    oldEvent.replace(12, 2, QByteArray::fromHex("2710"));
    EXPECT_FALSE(Handle(Cmd::OLDEVENT, oldEvent));
    ASSERT_EQ(EventStore().Alarms.size(), 1u);
    EXPECT_EQ(EventStore().Alarms.front()->m_TimeStamp, heldTime);
}

TEST_F(ClientCommandsTest, OldEventForAnUnknownRecordIsLoggedAndDropped)
{
    QDir().mkpath(data.File("LogFiles_Client"));
    // The frame is read (true) even though no event has record number 1. It is logged once as 1077
    // and stores nothing.
    ASSERT_TRUE(Handle(Cmd::OLDEVENT, LinkEventRecord::Build(SampleAlarm())));
    EXPECT_TRUE(EventStore().Alarms.empty());
    EXPECT_EQ(SysLogEntries().filter("3;Invalid Text (1077)").size(), 1) << SysLogEntries().join('\n').toStdString();
}

// While the store is taken, changes of events not held yet are the answer's to bring: those it
// brings pass quietly, the others are logged once with their count when the take ends, and a
// change after the take is logged at once again.
TEST_F(ClientCommandsTest, ChangesBeforeTheStoreAreLoggedOnlyForEventsTheAnswerDidNotBring)
{
    QDir().mkpath(data.File("LogFiles_Client"));
    // After Clear the mirror holds nothing and counts as taking the store, which the silence
    // before EndStoreTake shows.
    ClientEventMirror::Clear();
    // Changes arrive for records 7, 8 (twice) and 9; the answer then brings only 7 and 10. Records
    // 8 and 9 remain unbrought, so the count is 2 even though 8 changed twice.
    ASSERT_TRUE(Handle(Cmd::OLDEVENT, SampleRecord(7, EventStatus::Acknowledged)));
    ASSERT_TRUE(Handle(Cmd::OLDEVENT, SampleRecord(8, EventStatus::Acknowledged)));
    ASSERT_TRUE(Handle(Cmd::OLDEVENT, SampleRecord(8, EventStatus::Deleted)));
    ASSERT_TRUE(Handle(Cmd::OLDEVENT, SampleRecord(9, EventStatus::Acknowledged)));
    ASSERT_TRUE(Handle(Cmd::INITIALEVENT, SampleRecord(7, EventStatus::Acknowledged)));
    ASSERT_TRUE(Handle(Cmd::INITIALEVENT, SampleRecord(10, EventStatus::New)));
    EXPECT_TRUE(SysLogEntries().filter("1077").isEmpty()) << SysLogEntries().join('\n').toStdString();
    ClientEventMirror::EndStoreTake();
    EXPECT_EQ(SysLogEntries().filter("1077").size(), 1) << SysLogEntries().join('\n').toStdString();
    EXPECT_EQ(SysLogEntries().filter("3;Invalid Text (1077) (2)").size(), 1) << SysLogEntries().join('\n').toStdString();
    ASSERT_EQ(EventStore().Alarms.size(), 2u);
    // Record 7 keeps the status the answer brought.
    EXPECT_EQ(EventStore().Alarms.OfRecordNumber(7)->m_Status, EventStatus::Acknowledged);

    // A second EndStoreTake logs nothing more. The later change to an unheld record 11 is logged
    // at once, giving two entries.
    ClientEventMirror::EndStoreTake();
    ASSERT_TRUE(Handle(Cmd::OLDEVENT, SampleRecord(11, EventStatus::Acknowledged)));
    EXPECT_EQ(SysLogEntries().filter("3;Invalid Text (1077)").size(), 2) << SysLogEntries().join('\n').toStdString();
}

}  // namespace

namespace {

// Events are found by their record number also when Alarms changed beside the mirror: an
// event archived here is gone, another event of the same number put in its place is the one
// changed, and a record held already is never held twice.
TEST_F(ClientCommandsTest, EventsAreFoundByRecordNumberWhenAlarmsChangedElsewhere)
{
    QDir().mkpath(data.File("LogFiles_Client"));
    for (qint32 number = 1; number <= 3; ++number)
        ASSERT_TRUE(Handle(Cmd::INITIALEVENT, SampleRecord(number, EventStatus::New)));
    const auto& alarms = EventStore().Alarms;

    const std::shared_ptr<const cAlarm> archived = alarms[1];
    // The event leaves Alarms without going through the mirror, so the mirror must notice that
    // record 2 is no longer there.
    LeaveStore(archived);
    ASSERT_TRUE(Handle(Cmd::OLDEVENT, SampleRecord(2, EventStatus::Acknowledged)));
    // The archived copy is not changed, and the change is logged as being for an unknown record.
    EXPECT_EQ(archived->m_Status, EventStatus::New);
    EXPECT_EQ(SysLogEntries().filter("3;Invalid Text (1077)").size(), 1);

    // Same count as before, another event at the end.
    const std::shared_ptr<const cAlarm> replaced = alarms[0];
    LeaveStore(replaced);
    auto other = std::make_shared<cAlarm>(SampleAlarm());
    other->m_FilePointer = 1;
    // A different object with record number 1 takes the place of the removed one, so the count
    // stays at 3.
    JoinStore(other);
    ASSERT_TRUE(Handle(Cmd::OLDEVENT, SampleRecord(1, EventStatus::Acknowledged)));
    EXPECT_EQ(other->m_Status, EventStatus::Acknowledged);
    EXPECT_EQ(replaced->m_Status, EventStatus::New);

    // Alarms now holds records 3, 1 and 4. The NEWEVENT for record 3, which is already held,
    // changes it rather than adding it again.
    ASSERT_TRUE(Handle(Cmd::NEWEVENT, SampleRecord(3, EventStatus::ResetOrClosed)));
    ASSERT_TRUE(Handle(Cmd::INITIALEVENT, SampleRecord(4, EventStatus::New)));
    // A repeated INITIALEVENT for record 4 updates the held event, so the count stays at 3.
    ASSERT_TRUE(Handle(Cmd::INITIALEVENT, SampleRecord(4, EventStatus::Acknowledged)));
    ASSERT_EQ(alarms.size(), 3u);
    EXPECT_EQ(alarms[0]->m_Status, EventStatus::ResetOrClosed);
    EXPECT_EQ(alarms[2]->m_FilePointer, 4);
    EXPECT_EQ(alarms[2]->m_Status, EventStatus::Acknowledged);
}

}  // namespace
