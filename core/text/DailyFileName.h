#pragma once

#include "platform/DateValue.h"

#include <QString>
#include <QtGlobal>

// The daily files are named by their day: "YYYY-MM-DD" and an extension such as ".LOG".
namespace DailyFileName {

QString For(const DateValue& day, const QString& extension);

// The day a file name stands for: its upper-cased name before the first occurrence of the
// extension must be ten characters with digits at 1-4, 6-7 and 9-10. The parts go through
// the platform's date arithmetic, so "2024-02-30" is 1 March 2024. False for other names.
bool DayOf(const QString& fileName, const QString& extension, DateValue& day);

// Whole days from the day's midnight to now, halves to even.
qint32 AgeInDays(const DateValue& now, const DateValue& day);

}  // namespace DailyFileName
