#include "link/server/ServerEventChange.h"

#include "core/calls/MainWindowCalls.h"
#include "core/calls/StationLinkCalls.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/FindAlarmByKey.h"
#include "core/events/cAlarm.h"
#include "core/log/SystemLog.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "link/wire/LinkEventRecord.h"

#include <algorithm>

namespace ServerEventChange {

namespace {

constexpr qint32 MalformedText = 5605;

int ListOf(qint16 status)
{
    return status == EventStatus::Acknowledged ? 1 : 0;
}

}  // namespace

bool Apply(const QByteArray& record, const QString& userSignature)
{
    cAlarm incoming;
    if (!LinkEventRecord::Parse(record, incoming)) {
        WriteSysLog(GetText(MalformedText), 3);
        return false;
    }
    const std::shared_ptr<cAlarm> alarm = FindAlarmByRecordNumber(incoming.m_FilePointer);
    if (!alarm) {
        WriteSysLog(GetText(1078), 3);
        return false;
    }
    auto& alarms = EventStore().Alarms;
    const qint16 oldStatus = alarm->m_Status;
    const qint16 newStatus = incoming.m_Status;
    // A row left in a list its status no longer selects would show the event twice.
    const bool rowStanding = newStatus != EventStatus::Deleted && ListOf(oldStatus) == ListOf(newStatus);
    if (!rowStanding)
        MainWindow().RemoveEventRow(ListOf(oldStatus), alarm->ListKey());

    LinkEventRecord::Parse(record, *alarm);
    alarms.Changed(*alarm);
    alarm->m_User = cAlarm::UserStamp(userSignature);
    alarm->UpdateToDisk(LinkCode::OLDEVENT);

    StationState& station = State();
    station.RenumberPending = true;
    station.UnackedListChanged = true;
    station.AckedListChanged = true;
    if (newStatus != EventStatus::Deleted) {
        MainWindow().ShowEventInList(alarm, false, rowStanding);
        return true;
    }
    alarm->ArchiveToFile();
    const auto again = std::find(alarms.begin(), alarms.end(), alarm);
    if (again != alarms.end())
        alarms.erase(again);
    return true;
}

}  // namespace ServerEventChange
