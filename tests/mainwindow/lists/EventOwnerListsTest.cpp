// Every kind of change of a stored event through the event owner, in both store forms, at a
// server and at a client: the lookups that find the event afterwards, its record on disk, and
// one notification to each observer, with the row of the real alarm lists where it belongs.
#include "AcknowledgeAllToEnd.h"
#include "MainBoxControls.h"
#include "RecordingEventObserver.h"
#include "TestSupport.h"

#include "core/events/EventFiles.h"
#include "core/events/EventMatchKeys.h"
#include "core/events/EventOwner.h"
#include "core/events/EventRecord.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/lists/MainBoxLists.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Stored = std::shared_ptr<const cAlarm>;
constexpr qint16 NoRecord = -99;

std::shared_ptr<cAlarm> NewEvent(const QString& idCode, qint16 status)
{
    auto alarm = std::make_shared<cAlarm>();
    alarm->m_IdCode = idCode;
    alarm->m_TranslationFile = "Main";
    alarm->m_AlarmCode = idCode + "0412";
    alarm->m_TypeCode = "12";
    alarm->m_Status = status;
    alarm->m_TimeStamp = DateValue::DateSerial(2024, 1, 2);
    return alarm;
}

// The status of the event's record where the store keeps it; NoRecord when there is none.
qint16 StatusOnDisk(qint32 number)
{
    const bool singleFiles = Config().StoreEventsAsSingleFiles;
    QFile file(singleFiles ? EventFiles::EventFile(number) : EventFiles::EventsDat());
    cAlarm read;
    if (!file.open(QIODevice::ReadOnly) || read.ReadFromDisk(file, singleFiles ? 1 : number) < 0)
        return NoRecord;
    return read.m_Status;
}

struct ChangeRow {
    const char* name;
    // Changes the stored event (status New, its row in the unacknowledged list); returns the
    // event that was changed or added.
    std::function<Stored(const Stored&)> change;
    // The one notification, with "%1" for the event's key.
    QString told;
    // Where its row stands afterwards: 0 unacknowledged, 1 acknowledged, -1 none.
    int list;
    qint16 status;
    bool found;  // by its record number
    // The record a server keeps; a client writes none.
    qint16 serverRecord;
    // A client holds no store of its own to load.
    bool serverOnly = false;
};

// After a load the stored event is another object: found again by its ID code.
Stored Loaded(const QString& idCode)
{
    for (const Stored& alarm : EventStore().Alarms) {
        if (alarm->m_IdCode == idCode)
            return alarm;
    }
    ADD_FAILURE() << "not loaded";
    return nullptr;
}

class EventOwnerLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("Settings/Quelvar.INI", "[ListView_UnAcked]\r\nColumns=idcode\r\n"
                                             "[ListView_Acked]\r\nColumns=idcode\r\n");
        window = std::make_unique<MainBox>();
        window->ListColumns().CreateAlarmListColumns();
    }
    void TearDown() override
    {
        window.reset();
        ResetEventStore();
    }

    // A fresh store with one open event, stored as the role stores it.
    Stored Begin(bool singleFiles, bool client)
    {
        ResetEventStore();
        StoredEvents().Reload({});
        State().IsNetworkServer = false;
        State().IsNetworkClient = false;
        QDir(folder.File("Data")).removeRecursively();
        QDir().mkpath(folder.File("Data/Events"));
        Config().StoreEventsAsSingleFiles = singleFiles;
        Config().MaxAlarms = 5000;
        const auto alarm = NewEvent("1001", EventStatus::New);
        if (client) {
            alarm->m_FilePointer = 4711;
            StoredEvents().Add(alarm, false, true);
        } else {
            StoredEvents().Add(alarm, false);
        }
        State().IsNetworkServer = !client;
        State().IsNetworkClient = client;
        State().UnackedListChanged = false;
        State().AckedListChanged = false;
        State().RenumberPending = false;
        return alarm;
    }

    QStringList Keys(AlarmListModel* model) const
    {
        QStringList keys;
        for (int row = 0; row < model->rowCount(); ++row)
            keys << model->KeyAt(row);
        return keys;
    }

    TempDataFolder folder;
    std::unique_ptr<MainBox> window;
};

TEST_F(EventOwnerLists, EachChangeIsFiledStoredAndToldOnce)
{
    const QList<ChangeRow> rows = {
        {"NewEvent",
         [](const Stored&) {
             const auto added = NewEvent("1002", EventStatus::New);
             if (State().IsNetworkClient)
                 added->m_FilePointer = 4712;
             StoredEvents().Add(added, true);
             return added;
         },
         "Added %1 new", 0, EventStatus::New, true, EventStatus::New},
        {"Acknowledge",
         [](const Stored& s) {
             StoredEvents().Acknowledge(s);
             return s;
         },
         "Changed %1 0>5", 1, EventStatus::Acknowledged, true, EventStatus::Acknowledged},
        {"AcknowledgeAll",
         [](const Stored& s) {
             AcknowledgeAll();
             return s;
         },
         "Changed %1 0>5", 1, EventStatus::Acknowledged, true, EventStatus::Acknowledged},
        {"Comment",
         [](const Stored& s) {
             StoredEvents().MarkCommented(s);
             return s;
         },
         "Changed %1 0>1", 0, EventStatus::NewWithComment, true, EventStatus::NewWithComment},
        {"Reset",
         [](const Stored& s) {
             StoredEvents().MarkReset(s);
             return s;
         },
         "Changed %1 0>4", 0, EventStatus::ResetOrClosed, true, EventStatus::ResetOrClosed},
        {"Forwarded",
         [](const Stored& s) {
             StoredEvents().MarkSentToCorvane(s);
             return s;
         },
         "Changed %1 0>0", 0, EventStatus::New, true, EventStatus::New},
        {"Archive",
         [](const Stored& s) {
             StoredEvents().Archive(s);
             return s;
         },
         "Changed %1 0>-1", -1, EventStatus::Deleted, false, NoRecord},
        {"ChangeByAClient",
         [](const Stored& s) {
             cAlarm incoming = *s;
             incoming.m_Status = EventStatus::Acknowledged;
             incoming.m_IdCode = "9999";
             StoredEvents().ApplyClientChange(s, incoming, "Operator");
             return s;
         },
         "Changed %1 0>5", 1, EventStatus::Acknowledged, true, EventStatus::Acknowledged},
        {"ChangeOfTheServer",
         [](const Stored& s) {
             cAlarm incoming = *s;
             incoming.m_Status = EventStatus::Acknowledged;
             StoredEvents().MirrorServerChange(s, incoming);
             return s;
         },
         "Changed %1 0>5 server", 1, EventStatus::Acknowledged, true, EventStatus::New},
        {"Reload",
         [](const Stored& s) {
             StoredEvents().Reload(EventStore().Alarms);
             return s;
         },
         "Reloaded 1", 0, EventStatus::New, true, EventStatus::New},
        // An older record ahead of the event in the single event file is dropped by the
        // compaction before the load, so the event is loaded under a smaller number.
        {"LoadAfterCompaction",
         [this](const Stored& s) {
             if (!Config().StoreEventsAsSingleFiles) {
                 const QByteArray held = folder.Read("Data/Events.DAT");
                 QFile::remove(EventFiles::EventsDat());
                 folder.Write("Data/Events.DAT", EventRecord::Encode(*NewEvent("1003", EventStatus::New), 0).bytes + held);
                 Config().MaxAlarms = 1;
             }
             const qint32 before = s->m_FilePointer;
             EXPECT_TRUE(StoredEvents().Load());
             const Stored loaded = Loaded(s->m_IdCode);
             EXPECT_EQ(EventStore().Alarms.size(), 1u);
             EXPECT_EQ(loaded->m_FilePointer, before);
             return loaded;
         },
         "Reloaded 1", 0, EventStatus::New, true, EventStatus::New, true},
    };
    for (const bool singleFiles : {false, true}) {
        for (const bool client : {false, true}) {
            for (const ChangeRow& row : rows) {
                if (client && row.serverOnly)
                    continue;
                const std::string where = std::string(row.name) + (singleFiles ? " files" : " Events.DAT") +
                                          (client ? " client" : " server");
                const Stored stored = Begin(singleFiles, client);
                const qint16 before = StatusOnDisk(stored->m_FilePointer);
                RecordingEventObserver observer;

                const Stored changed = row.change(stored);

                const bool added = row.name == std::string("NewEvent");
                const QString key = changed->ListKey();
                EXPECT_EQ(observer.told, QStringList{QString(row.told).arg(key)}) << where;
                EXPECT_EQ(changed->m_Status, row.status) << where;
                const QStringList unacked = Keys(MainBoxControls(*window).UnackedModel());
                const QStringList acked = Keys(MainBoxControls(*window).AckedModel());
                EXPECT_EQ(unacked.count(key), row.list == 0 ? 1 : 0) << where;
                EXPECT_EQ(acked.count(key), row.list == 1 ? 1 : 0) << where;
                EXPECT_EQ(unacked.size() + acked.size(), qsizetype(EventStore().Alarms.size())) << where;

                EXPECT_EQ(EventStore().Alarms.OfRecordNumber(changed->m_FilePointer) == changed, row.found) << where;
                const bool open = EventMatchKeys::IsOpen(changed->m_Status);
                const Stored repeated = EventStore().Alarms.FirstOpen(
                    EventMatchKeys::RepeatOf(*NewEvent(changed->m_IdCode, EventStatus::New)),
                    [&](const cAlarm& candidate) { return &candidate == changed.get(); });
                EXPECT_EQ(repeated == changed, open && row.found) << where;

                EXPECT_EQ(changed->m_IdCode, added ? "1002" : "1001") << where;
                // The timer redraws and renumbers the lists; a new event changes no row shown.
                EXPECT_TRUE(State().RenumberPending) << where;
                EXPECT_EQ(State().UnackedListChanged, !added) << where;
                EXPECT_EQ(State().AckedListChanged, !added) << where;
                // An archived event's file goes; its place in the single event file stays, marked.
                const qint16 serverRecord =
                    row.status == EventStatus::Deleted && !singleFiles ? qint16(EventStatus::Deleted) : row.serverRecord;
                const qint16 onDisk = StatusOnDisk(changed->m_FilePointer);
                if (client) {
                    EXPECT_EQ(onDisk, added ? NoRecord : before) << where << ": a client writes nothing";
                } else {
                    EXPECT_EQ(onDisk, serverRecord) << where;
                }
            }
        }
    }
}

}  // namespace
