#pragma once

// An RSM-02 telegram as a receiver sends it, for the benchmarks and load drivers.
#include "ports/decoders/AdditiveChecksum16.h"

#include <QByteArray>
#include <QByteArrayView>

namespace Rsm02Frame {

inline QByteArray Telegram(char typeLetter, char flags, const QByteArray& text)
{
    QByteArray telegram;
    telegram += '\x02';
    telegram += "  ";
    telegram += char(15 + text.size());
    telegram += 'P';
    for (const char part : {24, 3, 5, 11, 59})
        telegram += part;
    telegram += '1';
    telegram += typeLetter;
    telegram += flags;
    telegram += '\0';
    telegram += text;
    telegram += AdditiveChecksum16(QByteArrayView(telegram).sliced(1));
    telegram += '\x03';
    return telegram;
}

}  // namespace Rsm02Frame
