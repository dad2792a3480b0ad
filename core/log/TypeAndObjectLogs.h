#pragma once

#include "platform/DateValue.h"

#include <QString>

#include <optional>

class EventTexts;
class cAlarm;

// The per-event log files of the new-alarm dispatch under "LogFiles/" of the data folder:
// the type log, one file per translation, type code and second, and the object log, one
// file per translated object.
namespace TypeAndObjectLogs {

// "YY-MM-DD;HH:NN:SS;protocol;priority;object;type;code" of the event's time stamp.
QString TypeLogLine(const cAlarm& alarm);
// DataFolder + "LogFiles/" + translation + "/" + type code + "/" + "YYYYMMDD_HHNNSS" of now +
// ".LOG"; none when the translation or the type code is no safe file name.
std::optional<QString> TypeLogFile(const cAlarm& alarm, const DateValue& now);
// DataFolder + "LogFiles/Objects/" + MakeSafeFileName(translated object) + ".LOG".
QString ObjectLogFile(const cAlarm& alarm);

// Append the event's line, making the folders; a refused name is logged and skipped, any
// other failure skipped silently.
void WriteTypeLog(const cAlarm& alarm);
void WriteObjectLog(const cAlarm& alarm);
// The same with the line taken from the event's shared texts.
void WriteObjectLog(const cAlarm& alarm, EventTexts& texts);

}  // namespace TypeAndObjectLogs
