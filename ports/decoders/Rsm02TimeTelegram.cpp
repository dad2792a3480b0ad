/*
 * Builds the clock telegram byte by byte. A year outside 2000 to 2255 yields an empty array,
 * because year - 2000 must fit in one byte.
 */
#include "ports/decoders/Rsm02TimeTelegram.h"

#include "ports/decoders/AdditiveChecksum16.h"
#include "ports/decoders/ControlCharacters.h"

QByteArray Rsm02TimeTelegram::Build(const DateValue& now)
{
    const int year = now.Year();
    if (year < 2000 || year > 2255)
        return {};
    QByteArray telegram;
    telegram += ControlCharacters::STX;
    telegram += '\0';
    telegram += '\0';
    telegram += char(12);
    telegram += 'I';
    for (const int part : {year - 2000, now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second()})
        telegram += char(part);
    // Summed from index 1, so the STX is left out.
    telegram += AdditiveChecksum16(QByteArrayView(telegram).sliced(1));
    telegram += ControlCharacters::ETX;
    return telegram;
}
