#include "core/events/EventOwner.h"

#include "core/calls/StationLinkCalls.h"
#include "core/calls/MainWindowCalls.h"
#include "core/dispatch/DispatchRules.h"
#include "core/events/EventFileCheck.h"
#include "core/events/EventFiles.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/EventStoreSync.h"
#include "core/events/EventsDatFile.h"
#include "core/events/cAlarm.h"
#include "core/log/EventStoreLog.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "platform/Clock.h"
#include "platform/FreeMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

// Every stored event was built changeable; the store lends it out read-only, and only the
// owner takes it back to change it.
cAlarm& Writable(const EventOwner::Event& alarm)
{
    return const_cast<cAlarm&>(*alarm);
}

// A record that did not get written leaves no partial tail, and its event gets a key of
// its own instead of a position that the next record will take.
void AppendToEventsFile(cAlarm& alarm)
{
    QString problem;
    if (QFile* file = EventsDatFile::Open(EventsDatFile::Missing::Create, problem)) {
        const qint64 length = file->size();
        if (alarm.WriteToDisk(*file, length + 1) >= 0) {
            NoteEventWritten(file->fileName(), length == 0);
            return;
        }
        problem = EventStoreLog::Problem(file->fileName(), file->errorString());
        file->resize(length);
        EventsDatFile::Close();
    }
    alarm.m_IsStored = false;
    alarm.m_FilePointer = DispatchRules::UnstoredEventKey(EventStore().Alarms);
    NoteEventWriteFailed();
    EventStoreLog::Write(EventStoreLog::WriteFailed, problem, 1);
}

// A number whose file was never written is free again for the store, so it is also
// checked against the events in memory.
qint32 UnusedEventFileNumber()
{
    for (;;) {
        const qint32 number = NewEventFileNumber();
        if (!EventStore().Alarms.OfRecordNumber(number))
            return number;
    }
}

// What follows from a change for the 100 ms timer: the alarm lists redrawn and renumbered.
// A new event changes no row already shown.
void NoteListWork(EventChange::Kind kind)
{
    StationState& station = State();
    station.RenumberPending = true;
    if (kind == EventChange::Kind::Added)
        return;
    station.UnackedListChanged = true;
    station.AckedListChanged = true;
}

}  // namespace

void EventOwner::Subscribe(EventObserver* observer)
{
    m_observers.push_back(observer);
}

void EventOwner::Unsubscribe(EventObserver* observer)
{
    std::erase(m_observers, observer);
}

void EventOwner::Add(const std::shared_ptr<cAlarm>& alarm, bool newAlarm, bool fromServer)
{
    if (!fromServer)
        StoreNew(*alarm);
    EventStore().m_alarms.push_back(alarm);
    Tell({.kind = EventChange::Kind::Added, .alarm = alarm, .newAlarm = newAlarm, .fromServer = fromServer});
}

bool EventOwner::Change(const Event& alarm, const std::function<void(cAlarm&)>& change)
{
    cAlarm& changed = Writable(alarm);
    const qint16 before = changed.m_Status;
    change(changed);
    if (State().IsNetworkClient)
        changed.m_User = cAlarm::UserStamp(StationLink().LoggedInUserSignature());
    EventStore().m_alarms.Changed(changed, before);
    const bool stored = Store(changed);
    Tell({.kind = EventChange::Kind::Changed, .alarm = alarm, .statusBefore = before});
    return stored;
}

bool EventOwner::Acknowledge(const Event& alarm)
{
    if (alarm->m_Status == EventStatus::Deleted)
        return false;
    Change(alarm, [](cAlarm& event) {
        event.m_Status = EventStatus::Acknowledged;
        event.m_AckedTime = Clock::Now();
    });
    return true;
}

bool EventOwner::AcknowledgeAll(AcknowledgeAllRun::Done done)
{
    if (m_ackAll)
        return false;
    // A copy: new events join the store between the slices.
    m_ackAll = std::make_unique<AcknowledgeAllRun>([this](const Event& alarm) { return Acknowledge(alarm); },
                                                   Events(EventStore().Alarms), std::move(done));
    ++m_ackAllRun;
    if (m_ackAll->Step())
        EndAcknowledgeAll();
    else
        AwaitNextSlice();
    return true;
}

void EventOwner::FinishAcknowledgeAll()
{
    if (!m_ackAll)
        return;
    m_ackAll->Finish();
    EndAcknowledgeAll();
}

void EventOwner::DropAcknowledgeAll()
{
    m_ackAll.reset();
    ++m_ackAllRun;
}

void EventOwner::ContinueAcknowledgeAll(quint64 run)
{
    if (!m_ackAll || run != m_ackAllRun)
        return;
    if (m_ackAll->Step())
        EndAcknowledgeAll();
    else
        AwaitNextSlice();
}

// Posted, so that what the receivers sent meanwhile is taken first; after the store's sync of
// what the slice wrote, so that the next slice's records never make the loop wait for the disk.
void EventOwner::AwaitNextSlice()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        FinishAcknowledgeAll();
        return;
    }
    const auto post = [this, application, run = m_ackAllRun] {
        QMetaObject::invokeMethod(application, [this, run] { ContinueAcknowledgeAll(run); }, Qt::QueuedConnection);
    };
    if (EventStoreSyncedTicket() < EventStoreTicket())
        WhenEventStoreSynced(post);
    else
        post();
}

void EventOwner::EndAcknowledgeAll()
{
    // Taken out first: whoever is told may start the next one.
    const std::unique_ptr<AcknowledgeAllRun> run = std::move(m_ackAll);
    ++m_ackAllRun;
    run->Complete();
}

void EventOwner::MarkReset(const Event& alarm)
{
    Change(alarm, [](cAlarm& event) {
        event.m_Status = EventStatus::ResetOrClosed;
        event.m_AckedTime = Clock::Now();
    });
}

void EventOwner::MarkCommented(const Event& alarm)
{
    qint16 commented = 0;
    if (alarm->m_Status == EventStatus::New)
        commented = EventStatus::NewWithComment;
    else if (alarm->m_Status == EventStatus::WaitingForReset)
        commented = EventStatus::WaitingForResetWithComment;
    else
        return;
    Change(alarm, [commented](cAlarm& event) { event.m_Status = commented; });
}

void EventOwner::SetSmallComment(const Event& alarm, const QString& smallComment)
{
    Change(alarm, [&smallComment](cAlarm& event) { event.m_SmallComment = smallComment; });
}

void EventOwner::MarkSentToCorvane(const Event& alarm)
{
    Change(alarm, [](cAlarm& event) { event.m_SentToCorvane = true; });
}

bool EventOwner::RepeatSeen(const Event& alarm, const cAlarm& repeat, qint32 autoAckSeconds)
{
    // The window is not part of the record, so the stored event goes out as it was.
    bool acknowledged = false;
    Change(alarm, [&](cAlarm& event) {
        const auto rule = DispatchRules::AcknowledgesRepeat(event, repeat, autoAckSeconds);
        event.m_RepeatedCompareTime = rule.compareTime;
        acknowledged = rule.acknowledged;
    });
    return acknowledged;
}

bool EventOwner::Archive(const Event& alarm)
{
    if (!alarm->ArchiveToFile())
        return false;
    cAlarm& archived = Writable(alarm);
    const qint16 before = archived.m_Status;
    archived.m_Status = EventStatus::Deleted;
    if (State().IsNetworkClient)
        archived.m_User = cAlarm::UserStamp(StationLink().LoggedInUserSignature());
    Store(archived);
    StoredEventList& alarms = EventStore().m_alarms;
    const auto found = std::find(alarms.begin(), alarms.end(), alarm);
    if (found != alarms.end())
        alarms.erase(found);
    Tell({.kind = EventChange::Kind::Changed, .alarm = alarm, .statusBefore = before});
    return true;
}

void EventOwner::ApplyClientChange(const Event& alarm, const cAlarm& incoming, const QString& userSignature)
{
    if (incoming.m_Status == EventStatus::Deleted) {
        if (!Archive(alarm))
            Tell({.kind = EventChange::Kind::Changed, .alarm = alarm, .statusBefore = alarm->m_Status});
        return;
    }
    Change(alarm, [&](cAlarm& held) {
        held.m_Status = incoming.m_Status;
        held.m_SmallComment = incoming.m_SmallComment;
        held.m_AckedTime = incoming.m_AckedTime;
        held.m_User = cAlarm::UserStamp(userSignature);
    });
}

void EventOwner::MirrorServerChange(const Event& alarm, const cAlarm& incoming)
{
    const qint16 before = alarm->m_Status;
    Writable(alarm) = incoming;
    EventStore().m_alarms.Changed(*alarm, before);
    Tell({.kind = EventChange::Kind::Changed, .alarm = alarm, .statusBefore = before, .fromServer = true});
}

void EventOwner::Reload(Events events)
{
    EventStore().m_alarms = std::move(events);
    Tell({.kind = EventChange::Kind::Reloaded});
}

bool EventOwner::Load()
{
    if (Config().StoreEventsAsSingleFiles) {
        LoadEventFiles();
        return true;
    }
    // Compacted or repaired before it is read, so every event gets its number in the file
    // as it now stands.
    if (!CheckEventsFile())
        return false;
    LoadEventsDat();
    return true;
}

void EventOwner::LoadEventsDat()
{
    const QString path = EventFiles::EventsDat();
    if (!QFileInfo::exists(path))
        return;
    LoadFrom([&path] { return ReadEventsDat(path); });
}

void EventOwner::LoadEventFiles()
{
    LoadFrom(&ReadEventFiles);
}

void EventOwner::LoadFrom(const std::function<NewEvents()>& read)
{
    ShowEventLoadStarted();
    MainWindow().BeginEventListFill();
    NewEvents loaded = read();
    Reload(Events(std::make_move_iterator(loaded.begin()), std::make_move_iterator(loaded.end())));
    MainWindow().ScrollEventListsToEnd();
    MainWindow().RenumberEventLists();
    MainWindow().EndEventListFill();
    EventStore().m_alarms.Squeeze();
    ReturnFreeMemory();
}

void EventOwner::Tell(const EventChange& change)
{
    NoteListWork(change.kind);
    // A copy: an observer may end another's subscription while it is told.
    const std::vector<EventObserver*> observers = m_observers;
    for (EventObserver* observer : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            observer->EventsChanged(change);
    }
}

bool EventOwner::Store(cAlarm& alarm)
{
    return State().IsNetworkClient || alarm.UpdateToDisk();
}

void EventOwner::StoreNew(cAlarm& alarm)
{
    if (State().IsNetworkClient)
        return;
    if (Config().StoreEventsAsSingleFiles) {
        alarm.m_FilePointer = UnusedEventFileNumber();
        if (!alarm.UpdateToDisk())
            NoteEventWriteFailed();
        return;
    }
    AppendToEventsFile(alarm);
}

// Observers subscribe for their own lifetime, so a state reset leaves them be.
EventOwner& StoredEvents()
{
    static EventOwner owner;
    return owner;
}

namespace {

const StateResetRegistration resetAcknowledgeAllRegistration([] { StoredEvents().DropAcknowledgeAll(); });

}  // namespace
