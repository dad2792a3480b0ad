#include "intake/reset/HeldResetEvents.h"

#include "core/events/EventStatus.h"
#include "intake/entry/AlarmEntryState.h"
#include "intake/entry/EntryGuard.h"
#include "intake/reset/ResetAssociation.h"

#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/dispatch/NewAlarmDispatch.h"
#include "core/events/EventStore.h"
#include "core/events/EventStoreSync.h"
#include "core/events/HeldEventFiles.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"

#include <QMultiHash>

#include <functional>
#include <memory>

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

// Visits the held events by position and dispatches those the rule releases. A released
// event leaves the list before its dispatch, so whatever the dispatch does to the list, the
// next event moves up to the same position.
void DispatchReleased(const std::function<bool(cAlarm&)>& released)
{
    AlarmEntryState& entry = EntryState();
    auto& held = entry.PendingResetEvents;
    std::size_t index = 0;
    while (index < held.size()) {
        const std::shared_ptr<cAlarm> event = held[index];
        bool release = false;
        RunEntryStep(*event, [&] { release = released(*event); });
        if (!release) {
            ++index;
            continue;
        }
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
    entry.PendingResetEvents.push_back(alarm);
    // A client stores nothing.
    if (State().IsNetworkClient)
        return;
    const QString path = HeldEventFiles::Write(*alarm);
    if (!path.isEmpty())
        entry.HeldEventFiles[alarm.get()] = path;
}

void Retry()
{
    DispatchReleased([](cAlarm& event) { return MatchWithStoredAlarms(event); });
}

void ReleaseDue()
{
    const qint16 timeout = Config().UnAssociatedResetEventsTimeout;
    if (timeout == 0)
        return;
    DispatchReleased([timeout](cAlarm& event) {
        return MatchWithStoredAlarms(event) || event.m_ArrivedTime.AddSeconds(timeout) < Clock::Now();
    });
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
        entry.PendingResetEvents.push_back(kept[i].alarm);
        entry.HeldEventFiles[kept[i].alarm.get()] = kept[i].path;
    }
    if (Config().UnAssociatedResetEventsTimeout == 0)
        ReleaseAll();
}

}  // namespace HeldResetEvents
