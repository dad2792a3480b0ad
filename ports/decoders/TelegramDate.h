#pragma once

#include "platform/DateValue.h"

// A receiver's own date: two-digit years below 50 are 2000-2049, the others count from
// 1900; a month, day, hour, minute or second beyond its range rolls over into the next unit.
DateValue TelegramDate(int year, int month, int day, int hour, int minute, int second);
