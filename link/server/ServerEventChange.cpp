#include "link/server/ServerEventChange.h"

#include "core/calls/MainWindowCalls.h"
#include "core/calls/StationLinkCalls.h"
#include "core/events/ArchiveEvent.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/FindAlarmByKey.h"
#include "core/events/cAlarm.h"
#include "core/log/SystemLog.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "link/wire/LinkEventRecord.h"
#include "link/server/StationLinkServer.h"

#include <algorithm>

namespace ServerEventChange {

namespace {

constexpr qint32 MalformedText = 5605;

AlarmList ListOf(qint16 status)
{
    return status == EventStatus::Acknowledged ? AlarmList::Acked : AlarmList::Unacked;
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
    const qint16 oldStatus = alarm->m_Status;
    const qint16 newStatus = incoming.m_Status;
    StationState& station = State();
    if (newStatus == EventStatus::Deleted) {
        // The client archived the event: the same rule as at this station's own lists.
        station.RenumberPending = true;
        station.UnackedListChanged = true;
        station.AckedListChanged = true;
        if (ArchiveEvent(alarm)) {
            MainWindow().RemoveEventRow(ListOf(oldStatus), alarm->ListKey());
            return true;
        }
        // Kept: every client shows it again as it still is.
        StationLink().SendAlarmToNetwork(LinkSendMode::ToAllClients, -1, *alarm, LinkCode::OLDEVENT);
        return true;
    }
    // A row left in a list its status no longer selects would show the event twice.
    const bool rowStanding = ListOf(oldStatus) == ListOf(newStatus);
    if (!rowStanding)
        MainWindow().RemoveEventRow(ListOf(oldStatus), alarm->ListKey());

    LinkEventRecord::Parse(record, *alarm);
    EventStore().Alarms.Changed(*alarm);
    alarm->m_User = cAlarm::UserStamp(userSignature);
    alarm->UpdateToDisk(LinkCode::OLDEVENT);

    station.RenumberPending = true;
    station.UnackedListChanged = true;
    station.AckedListChanged = true;
    MainWindow().ShowEventInList(alarm, false, rowStanding);
    return true;
}

}  // namespace ServerEventChange
