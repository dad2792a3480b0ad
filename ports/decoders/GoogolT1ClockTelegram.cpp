/*
 * Builds the GoogolT1 clock-setting telegram from a date, 17 bytes in all.
 */
#include "ports/decoders/GoogolT1ClockTelegram.h"

#include "ports/decoders/ControlCharacters.h"

#include "platform/DateFormat.h"

QByteArray GoogolT1ClockTelegram::Build(const DateValue& now)
{
    // Weekday() counts from Sunday = 1; the receiver counts from Monday = 0.
    const int dayFromMonday = (now.Weekday() + 5) % 7;
    QByteArray bytes;
    bytes += ControlCharacters::STX;
    bytes += 'T';
    bytes += FormatDate(now, QStringLiteral("YYMMDDHHNNSS")).toLatin1();
    // Padded to two digits, so Sunday is sent as "06".
    bytes += QByteArray::number(dayFromMonday).rightJustified(2, '0');
    bytes += ControlCharacters::ETX;
    return bytes;
}
