#include "link/client/ClientEventMirror.h"

#include "core/calls/MainWindowCalls.h"
#include "core/dispatch/AlarmPresentation.h"
#include "core/dispatch/DispatchRules.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/log/SystemLog.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkEventRecord.h"

#include <QHash>

namespace ClientEventMirror {

namespace {

constexpr qint32 EventNotHeld = 1077;

// The events of Alarms by record number, the first of each number. A walk through Alarms for
// every frame made a resynchronisation with n events cost n * n / 2 steps: with tens of
// thousands of events the client stayed silent longer than the server waits for a client.
struct MirrorIndex {
    QHash<qint32, std::weak_ptr<cAlarm>> byFilePointer;
    quint64 changes = ~quint64(0);  // the store's count of changes when last indexed
};

MirrorIndex& Index()
{
    static MirrorIndex index;
    return index;
}

void ResetIndex()
{
    Index() = MirrorIndex();
}

const StateResetRegistration resetIndexRegistration(&ResetIndex);

void Add(const std::shared_ptr<cAlarm>& alarm)
{
    MirrorIndex& index = Index();
    if (!index.byFilePointer.contains(alarm->m_FilePointer))
        index.byFilePointer.insert(alarm->m_FilePointer, alarm);
    index.changes = EventStore().Alarms.Changes();
}

// Alarms changed elsewhere (an event archived here, a reset) are indexed anew.
void Synchronise()
{
    const auto& alarms = EventStore().Alarms;
    MirrorIndex& index = Index();
    if (index.changes == alarms.Changes())
        return;
    index = MirrorIndex();
    for (const auto& alarm : alarms)
        Add(alarm);
    index.changes = alarms.Changes();
}

std::shared_ptr<cAlarm> Find(qint32 filePointer)
{
    Synchronise();
    return Index().byFilePointer.value(filePointer).lock();
}

bool PeekFilePointer(const QByteArray& payload, qint32& filePointer)
{
    qsizetype pos = 0;
    return GetLongFromBytes(payload, pos, filePointer);
}

// The record onto an event already held: a row that leaves its list is removed, any other
// is rewritten where it stands.
bool Update(const std::shared_ptr<cAlarm>& shared, const QByteArray& payload)
{
    cAlarm& held = *shared;
    cAlarm incoming = held;
    if (!LinkEventRecord::Parse(payload, incoming))
        return false;
    const qint16 before = held.m_Status;
    const bool leavesList = (before != EventStatus::Acknowledged && incoming.m_Status == EventStatus::Acknowledged)
                            || incoming.m_Status == EventStatus::Deleted;
    bool hasRow = true;
    if (leavesList) {
        MainWindow().RemoveEventRow(before == EventStatus::Acknowledged ? AlarmList::Acked : AlarmList::Unacked, held.ListKey());
        incoming.m_ListItem = cAlarm::ListRow();
        hasRow = false;
    }
    held = incoming;
    EventStore().Alarms.Changed(held);
    MainWindow().ShowEventInList(shared, false, hasRow);
    StationState& station = State();
    station.UnackedListChanged = true;
    station.AckedListChanged = true;
    station.RenumberPending = true;
    return true;
}

}  // namespace

bool AddEvent(const QByteArray& payload, bool present)
{
    qint32 filePointer = 0;
    if (!PeekFilePointer(payload, filePointer))
        return false;
    // The server's record number is the event's identity: a second copy would give two rows
    // with one key, so an event already held is updated instead.
    if (std::shared_ptr<cAlarm> held = Find(filePointer))
        return Update(held, payload);
    auto alarm = std::make_shared<cAlarm>();
    if (!LinkEventRecord::Parse(payload, *alarm))
        return false;
    alarm->m_ListItem = cAlarm::ListRow();
    MainWindow().ShowEventInList(alarm, false, false);
    Synchronise();
    EventStore().Alarms.push_back(alarm);
    Add(alarm);
    State().RenumberPending = true;
    if (present && DispatchRules::IsOpenStatus(alarm->m_Status)) {
        AlarmPresentation::Present(alarm);
        AlarmPresentation::SwitchToAlarmTab(*alarm);
    }
    return true;
}

bool UpdateEvent(const QByteArray& payload)
{
    qint32 filePointer = 0;
    if (!PeekFilePointer(payload, filePointer))
        return false;
    std::shared_ptr<cAlarm> held = Find(filePointer);
    if (!held) {
        WriteSysLog(GetText(EventNotHeld), 3);
        return true;
    }
    return Update(held, payload);
}

void Clear()
{
    EventStore().Alarms.clear();
    ResetIndex();
    MainWindow().BeginEventListFill();
    MainWindow().EndEventListFill();
    StationState& station = State();
    station.UnackedListChanged = true;
    station.AckedListChanged = true;
    station.RenumberPending = true;
}

}  // namespace ClientEventMirror
