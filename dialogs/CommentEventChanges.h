#pragma once

#include <QString>
#include <memory>

class cAlarm;

// What a comment window does to its event. Every change is stored (OLDEVENT) and shown in
// the event's row.
namespace CommentEventChanges {

// The typed small comment, when it differs from the stored one.
void StoreSmallComment(const std::shared_ptr<const cAlarm>& alarm, const QString& smallComment);
// Acknowledges the event: status 5 and the acknowledge time, its row moved from the
// unacknowledged to the acknowledged list, stored. The main window loses its current row
// when it was this event's.
void EndAlarm(const std::shared_ptr<const cAlarm>& alarm, const QString& rowKey);

}  // namespace CommentEventChanges
