#include "dialogs/CommentEventChanges.h"

#include "core/calls/MainWindowCalls.h"
#include "core/dispatch/DispatchState.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStatus.h"
#include "core/events/cAlarm.h"

namespace CommentEventChanges {

void MarkCommented(const std::shared_ptr<cAlarm>& alarm)
{
    qint16 commented = 0;
    if (alarm->m_Status == EventStatus::New)
        commented = EventStatus::NewWithComment;
    else if (alarm->m_Status == EventStatus::WaitingForReset)
        commented = EventStatus::WaitingForResetWithComment;
    else
        return;
    StoredEvents().Change(alarm, [commented](cAlarm& event) { event.m_Status = commented; });
}

void StoreSmallComment(const std::shared_ptr<cAlarm>& alarm, const QString& smallComment)
{
    if (alarm->m_SmallComment == smallComment)
        return;
    StoredEvents().Change(alarm, [&smallComment](cAlarm& event) { event.m_SmallComment = smallComment; });
}

void EndAlarm(const std::shared_ptr<cAlarm>& alarm, const QString& rowKey)
{
    DispatchState& current = Dispatch();
    if (!rowKey.isEmpty() && current.CurrentListItem == rowKey)
        current.CurrentListItem.clear();
    StoredEvents().Acknowledge(alarm);
    MainWindow().RenumberEventLists();
}

}  // namespace CommentEventChanges
