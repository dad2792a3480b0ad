#pragma once

#include "platform/DateValue.h"

#include <QString>

class cAlarm;

// The line or two that a comment window adds to the log for the operator's new entry: when
// and by whom, and for an event its time and type. A window opened from any list but the
// unacknowledged one marks the entry as a later addition.
QString CommentEntryHeader(const DateValue& now, const QString& signature, const cAlarm* alarm, bool fromUnacked);
