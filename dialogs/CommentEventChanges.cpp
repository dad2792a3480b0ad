#include "dialogs/CommentEventChanges.h"

#include "core/calls/MainWindowCalls.h"
#include "core/calls/StationLinkCalls.h"
#include "core/dispatch/DispatchState.h"
#include "core/events/EventStatus.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"

namespace CommentEventChanges {

void MarkCommented(const std::shared_ptr<cAlarm>& alarm)
{
    if (alarm->m_Status == EventStatus::New)
        alarm->m_Status = EventStatus::NewWithComment;
    else if (alarm->m_Status == EventStatus::WaitingForReset)
        alarm->m_Status = EventStatus::WaitingForResetWithComment;
    else
        return;
    alarm->UpdateToDisk(LinkCode::OLDEVENT);
    MainWindow().ShowEventInList(alarm, false, true);
}

void StoreSmallComment(const std::shared_ptr<cAlarm>& alarm, const QString& smallComment)
{
    if (alarm->m_SmallComment == smallComment)
        return;
    alarm->m_SmallComment = smallComment;
    alarm->UpdateToDisk(LinkCode::OLDEVENT);
    MainWindow().ShowEventInList(alarm, false, true);
}

void EndAlarm(const std::shared_ptr<cAlarm>& alarm, const QString& rowKey)
{
    DispatchState& current = Dispatch();
    if (!rowKey.isEmpty() && current.CurrentListItem == rowKey)
        current.CurrentListItem.clear();
    alarm->m_Status = EventStatus::Acknowledged;
    alarm->m_AckedTime = Clock::Now();
    const QString oldKey = alarm->m_ListItem.key.isEmpty() ? rowKey : alarm->m_ListItem.key;
    alarm->m_ListItem = {};
    MainWindow().ShowEventInList(alarm, false, false);
    if (!oldKey.isEmpty())
        MainWindow().RemoveEventRow(AlarmList::Unacked, oldKey);
    MainWindow().RenumberEventLists();
    alarm->UpdateToDisk(LinkCode::OLDEVENT);
}

}  // namespace CommentEventChanges
