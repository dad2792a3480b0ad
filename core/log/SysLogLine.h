#pragma once

#include "platform/DateValue.h"

#include <QString>
#include <QtGlobal>

// One line of the system log or of an alarm file, without its line end:
// type ";" date "YY-MM-DD" ";" time "HH:NN:SS " ";" text. The text keeps any ";";
// CR and LF in it become blanks.
namespace SysLogLine {

// The fields come from DateText, TimeText and AnsiTextFile::OneLine, so the list row and the
// file line share them.
QString Format(qint16 type, const QString& dateText, const QString& timeText, const QString& oneLineText);

// The fields of a row of the system-log list.
QString DateText(const DateValue& now);
QString TimeText(const DateValue& now);

}  // namespace SysLogLine
