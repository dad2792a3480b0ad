#pragma once

#include "platform/DateValue.h"

#include <QString>
#include <QtGlobal>

// One line of the system log or of an alarm file, without its line end:
// type ";" date "YY-MM-DD" ";" time "HH:NN:SS " ";" text. The text keeps any ";";
// CR and LF in it become blanks.
namespace SysLogLine {

QString Format(qint16 type, const DateValue& now, const QString& text);

// The fields of a row of the system-log list.
QString DateText(const DateValue& now);
QString TimeText(const DateValue& now);

}  // namespace SysLogLine
