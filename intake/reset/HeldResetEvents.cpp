#include "intake/reset/HeldResetEvents.h"

#include "core/events/EventStatus.h"
#include "intake/entry/AlarmEntryState.h"
#include "intake/entry/EntryGuard.h"
#include "intake/entry/EntryTexts.h"
#include "intake/reset/ResetAssociation.h"

#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/dispatch/NewAlarmDispatch.h"
#include "core/events/EventStore.h"
#include "core/events/EventStoreSync.h"
#include "core/events/HeldEventFiles.h"
#include "core/events/cAlarm.h"
#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"
#include "platform/Clock.h"

#include <QMultiHash>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Removes the files of released events whose records the store has synced, and waits for
// the next group while some are left. A record whose group did not reach the disk keeps its
// file: the next start finds the record in the store, or holds the event again.
void RemoveSyncedHeldFiles()
{
    auto& released = EntryState().ReleasedEventFiles;
    const quint64 synced = EventStoreSyncedTicket();
    const quint64 failed = EventStoreFailedTicket();
    std::erase_if(released, [&](const AlarmEntryState::ReleasedFile& file) {
        if (file.ticket > synced)
            return false;
        if (failed < file.ticket)
            HeldEventFiles::Remove(file.path);
        return true;
    });
    if (!released.empty())
        WhenEventStoreSynced(&RemoveSyncedHeldFiles);
}

// The released event's file goes once its stored record is on the disk, never before: a
// crash in between leaves both, and the next start drops the file. An event whose record
// could not be written keeps its file, so the next start holds it again.
void ForgetHeldFileOnceStored(const cAlarm& event, const QString& path)
{
    if (!event.m_IsStored)
        return;
    auto& released = EntryState().ReleasedEventFiles;
    released.push_back({EventStoreTicket(), path});
    if (released.size() == 1)
        RemoveSyncedHeldFiles();
}

// The held event at index leaves the list before its dispatch, so whatever the dispatch does
// to the list, the next event moves up to the same position.
void ReleaseAt(std::size_t index)
{
    AlarmEntryState& entry = EntryState();
    auto& held = entry.PendingResetEvents;
    const std::shared_ptr<cAlarm> event = held[index];
    held.erase(held.begin() + std::ptrdiff_t(index));
    const auto file = entry.HeldEventFiles.find(event.get());
    QString path;
    if (file != entry.HeldEventFiles.end()) {
        path = file->second;
        entry.HeldEventFiles.erase(file);
    }
    RunEntryStep(*event, [&] { ProcessNewAlarm(event); });
    if (!path.isEmpty())
        ForgetHeldFileOnceStored(*event, path);
}

// Visits the held events by position and dispatches those the rule releases.
void DispatchReleased(const std::function<bool(cAlarm&)>& released)
{
    auto& held = EntryState().PendingResetEvents;
    std::size_t index = 0;
    while (index < held.size()) {
        const std::shared_ptr<cAlarm> event = held[index];
        bool release = false;
        RunEntryStep(*event, [&] { release = released(*event); });
        if (release)
            ReleaseAt(index);
        else
            ++index;
    }
}

// Room for one more held event: at the bound the oldest goes as its time-out would let it,
// matched where it can be.
void MakeRoomForOneMore()
{
    AlarmEntryState& entry = EntryState();
    auto& held = entry.PendingResetEvents;
    if (held.size() < HeldResetEventsBound) {
        entry.HeldBoundLogged = false;
        return;
    }
    if (!std::exchange(entry.HeldBoundLogged, true))
        WriteSysLog(GetText(EntryTexts::HeldEventsBounded) + u' ' + QString::number(HeldResetEventsBound), 3);
    while (!held.empty() && held.size() >= HeldResetEventsBound) {
        cAlarm& oldest = *held.front();
        RunEntryStep(oldest, [&] { MatchWithStoredAlarms(oldest); });
        ReleaseAt(0);
    }
}

// The earliest time at which one of the held events falls due.
DateValue FirstDue(qint16 timeout)
{
    DateValue first;
    bool any = false;
    for (const std::shared_ptr<cAlarm>& event : EntryState().PendingResetEvents) {
        const DateValue due = event->m_ArrivedTime.AddSeconds(timeout);
        if (!any || due < first)
            first = due;
        any = true;
    }
    return first;
}

// The same event as the stored one: its number, times and codes as received do not change
// when it is released.
bool SameHeldEvent(const cAlarm& kept, const cAlarm& stored)
{
    return kept.m_AlarmId == stored.m_AlarmId && kept.m_ArrivedTime == stored.m_ArrivedTime &&
           kept.m_TimeStamp == stored.m_TimeStamp && kept.m_AlarmCode == stored.m_AlarmCode &&
           kept.m_IdCode == stored.m_IdCode && kept.m_TypeCode == stored.m_TypeCode;
}

// Which kept events the store already holds, in one walk over the store.
std::vector<bool> HeldAlreadyStored(const std::vector<HeldEventFiles::Kept>& kept)
{
    std::vector<bool> stored(kept.size(), false);
    QMultiHash<qint32, std::size_t> byNumber;
    for (std::size_t i = 0; i < kept.size(); ++i)
        byNumber.insert(kept[i].alarm->m_AlarmId, i);
    for (const std::shared_ptr<const cAlarm>& alarm : EventStore().Alarms) {
        if (!byNumber.contains(alarm->m_AlarmId))
            continue;
        for (const std::size_t i : byNumber.values(alarm->m_AlarmId)) {
            if (SameHeldEvent(*kept[i].alarm, *alarm))
                stored[i] = true;
        }
    }
    return stored;
}

}  // namespace

namespace HeldResetEvents {

bool DecideHold(cAlarm& alarm, bool held, bool resetTargetInService)
{
    if (MatchWithStoredAlarms(alarm))
        held = false;
    // The object it would reset is only being logged, so the reset is logged as acknowledged.
    if (resetTargetInService) {
        alarm.m_Status = EventStatus::Acknowledged;
        held = false;
    }
    return held;
}

void Hold(const std::shared_ptr<cAlarm>& alarm)
{
    AlarmEntryState& entry = EntryState();
    // A client stores nothing.
    QString path;
    if (!State().IsNetworkClient) {
        path = HeldEventFiles::Write(*alarm);
        // Its telegram is refused with the group that failed, and the sender's resend brings
        // it back: kept as well, it would be stored twice.
        if (path.isEmpty())
            return;
    }
    MakeRoomForOneMore();
    if (!path.isEmpty())
        entry.HeldEventFiles[alarm.get()] = path;
    entry.PendingResetEvents.push_back(alarm);
    ++entry.Holds;
}

void Retry()
{
    DispatchReleased([](cAlarm& event) { return MatchWithStoredAlarms(event); });
}

// Ten times a second: the held events are visited only when one can be released, that is when
// the store filed an event since the last visit (a held event can only match a stored event
// filed after it last did not) or the first of them falls due.
void ReleaseDue()
{
    const qint16 timeout = Config().UnAssociatedResetEventsTimeout;
    if (timeout == 0)
        return;
    AlarmEntryState& entry = EntryState();
    AlarmEntryState::QuietRelease& last = entry.LastRelease;
    const quint64 filings = EventStore().Alarms.Filings();
    if (last.known && last.filings == filings && last.holds == entry.Holds &&
        last.held == entry.PendingResetEvents.size() && last.timeout == timeout && !(last.firstDue < Clock::Now()))
        return;
    DispatchReleased([timeout](cAlarm& event) {
        return MatchWithStoredAlarms(event) || event.m_ArrivedTime.AddSeconds(timeout) < Clock::Now();
    });
    last = {true, EventStore().Alarms.Filings(), entry.Holds, entry.PendingResetEvents.size(), timeout,
            FirstDue(timeout)};
}

void ReleaseAll()
{
    DispatchReleased([](cAlarm& event) {
        MatchWithStoredAlarms(event);
        return true;
    });
}

void Load()
{
    if (State().IsNetworkClient)
        return;
    const std::vector<HeldEventFiles::Kept> kept = HeldEventFiles::ReadAll();
    if (kept.empty())
        return;
    const std::vector<bool> stored = HeldAlreadyStored(kept);
    AlarmEntryState& entry = EntryState();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (stored[i]) {
            HeldEventFiles::Remove(kept[i].path);
            continue;
        }
        MakeRoomForOneMore();
        entry.PendingResetEvents.push_back(kept[i].alarm);
        entry.HeldEventFiles[kept[i].alarm.get()] = kept[i].path;
        ++entry.Holds;
    }
    if (Config().UnAssociatedResetEventsTimeout == 0)
        ReleaseAll();
}

}  // namespace HeldResetEvents
