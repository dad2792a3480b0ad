#pragma once

#include "platform/DateValue.h"

#include <QtGlobal>

// The file time stamps of FILEDATETIMESTAMP. The sender takes an hour off and the receiver
// does not add it back; both ends compare such values only with each other, so it cancels.
// The empty date gives 0; the result may lie outside what a Long can carry.
qint64 DateToUnixTime(const DateValue& value);
// 0 and -1 give the empty date.
DateValue UnixTimeToDate(qint32 seconds);
