/*
 * Year 7 gives 2007 and 99 gives 1999. The time is added as seconds, so hour 25 rolls over.
 */
#include "ports/decoders/TelegramDate.h"

DateValue TelegramDate(int year, int month, int day, int hour, int minute, int second)
{
    const int fullYear = year < 50 ? 2000 + year : 1900 + year;
    return DateValue::DateSerial(fullYear, month, day)
        .AddSeconds(double(hour) * 3600.0 + double(minute) * 60.0 + double(second));
}
