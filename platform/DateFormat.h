#pragma once

#include "platform/DateValue.h"

#include <QString>

// The platform's Format for dates and times. Named formats ("Short Date", "Long Time",
// "General Date", "Long Date", "Short Time", ...) follow QLocale::system() without the time
// zone, and under the C or POSIX locale are "yyyy-MM-dd" and "HH:mm:ss". Letter patterns
// ("YYYY-MM-DD", "HH:NN:SS", "YYYYMMDD_HHNNSS", "dd.mm.yy hh:nn") are matched without regard
// to case: y yy yyyy, m mm mmm mmmm, d dd ddd dddd, h hh, n nn, s ss, AM/PM, A/P, quoted
// and backslash-escaped literals; "m" right after an hour is minutes.
QString FormatDate(const DateValue& date, const QString& pattern);
