#include "core/events/EventOwner.h"

#include "core/calls/StationLinkCalls.h"
#include "core/dispatch/DispatchRules.h"
#include "core/events/EventFiles.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/EventStoreSync.h"
#include "core/events/cAlarm.h"
#include "core/log/EventStoreLog.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "platform/Clock.h"

#include <QFile>

#include <algorithm>

namespace {

// A record that did not get written leaves no partial tail, and its event gets a key of
// its own instead of a position that the next record will take.
void AppendToEventsFile(cAlarm& alarm)
{
    QFile file(EventFiles::EventsDat());
    qint64 length = -1;
    if (file.open(QIODevice::ReadWrite)) {
        length = file.size();
        if (alarm.WriteToDisk(file, length + 1) >= 0) {
            NoteEventWritten(file.fileName(), length == 0);
            return;
        }
        file.resize(length);
    }
    alarm.m_IsStored = false;
    alarm.m_FilePointer = DispatchRules::UnstoredEventKey(EventStore().Alarms);
    NoteEventWriteFailed();
    EventStoreLog::Write(EventStoreLog::WriteFailed, file.fileName() + QStringLiteral(" (") + file.errorString() + u')',
                         1);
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
    EventStore().Alarms.push_back(alarm);
    Tell({.kind = EventChange::Kind::Added, .alarm = alarm, .newAlarm = newAlarm, .fromServer = fromServer});
}

bool EventOwner::Change(const std::shared_ptr<cAlarm>& alarm, const std::function<void(cAlarm&)>& change)
{
    const qint16 before = alarm->m_Status;
    change(*alarm);
    if (State().IsNetworkClient)
        alarm->m_User = cAlarm::UserStamp(StationLink().LoggedInUserSignature());
    EventStore().Alarms.Changed(*alarm);
    const bool stored = Store(*alarm);
    Tell({.kind = EventChange::Kind::Changed, .alarm = alarm, .statusBefore = before});
    return stored;
}

bool EventOwner::Acknowledge(const std::shared_ptr<cAlarm>& alarm)
{
    if (alarm->m_Status == EventStatus::Deleted)
        return false;
    Change(alarm, [](cAlarm& event) {
        event.m_Status = EventStatus::Acknowledged;
        event.m_AckedTime = Clock::Now();
    });
    return true;
}

EventOwner::Events EventOwner::AcknowledgeAll()
{
    // A copy: acknowledging may let new events join the store meanwhile.
    const Events alarms = EventStore().Alarms;
    Events acknowledged;
    for (const std::shared_ptr<cAlarm>& alarm : alarms) {
        if (alarm->m_Status != EventStatus::Acknowledged && Acknowledge(alarm))
            acknowledged.push_back(alarm);
    }
    return acknowledged;
}

bool EventOwner::Archive(const std::shared_ptr<cAlarm>& alarm)
{
    if (!alarm->ArchiveToFile())
        return false;
    const qint16 before = alarm->m_Status;
    alarm->m_Status = EventStatus::Deleted;
    if (State().IsNetworkClient)
        alarm->m_User = cAlarm::UserStamp(StationLink().LoggedInUserSignature());
    Store(*alarm);
    StoredEventList& alarms = EventStore().Alarms;
    const auto found = std::find(alarms.begin(), alarms.end(), alarm);
    if (found != alarms.end())
        alarms.erase(found);
    Tell({.kind = EventChange::Kind::Changed, .alarm = alarm, .statusBefore = before});
    return true;
}

void EventOwner::ApplyClientChange(const std::shared_ptr<cAlarm>& alarm, const cAlarm& incoming,
                                   const QString& userSignature)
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

void EventOwner::MirrorServerChange(const std::shared_ptr<cAlarm>& alarm, const cAlarm& incoming)
{
    const qint16 before = alarm->m_Status;
    *alarm = incoming;
    EventStore().Alarms.Changed(*alarm);
    Tell({.kind = EventChange::Kind::Changed, .alarm = alarm, .statusBefore = before, .fromServer = true});
}

void EventOwner::Reload(Events events)
{
    EventStore().Alarms = std::move(events);
    Tell({.kind = EventChange::Kind::Reloaded});
}

void EventOwner::Tell(const EventChange& change)
{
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
