/*
 * Applies a comment window's changes to its event through StoredEvents. Both functions dereference
 * the alarm, so it must not be null.
 */
#include "dialogs/CommentEventChanges.h"

#include "core/calls/MainWindowCalls.h"
#include "core/dispatch/DispatchState.h"
#include "core/events/EventOwner.h"
#include "core/events/cAlarm.h"

namespace CommentEventChanges {

void StoreSmallComment(const std::shared_ptr<const cAlarm>& alarm, const QString& smallComment)
{
    // An unchanged small comment causes no store.
    if (alarm->m_SmallComment == smallComment)
        return;
    StoredEvents().SetSmallComment(alarm, smallComment);
}

void EndAlarm(const std::shared_ptr<const cAlarm>& alarm, const QString& rowKey)
{
    DispatchState& current = Dispatch();
    // An empty rowKey never clears the current row. Clearing happens before the acknowledgement
    // and the renumbering of the lists.
    if (!rowKey.isEmpty() && current.CurrentListItem == rowKey)
        current.CurrentListItem.clear();
    StoredEvents().Acknowledge(alarm);
    MainWindow().RenumberEventLists();
}

}  // namespace CommentEventChanges
