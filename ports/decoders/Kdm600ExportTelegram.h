#pragma once

#include "ports/decoders/c26ByteTelegram.h"

#include "platform/DateValue.h"

#include <QByteArray>
#include <QString>

// The KDM600 "P" telegram an export port sends for one queued telegram: dated now, no line
// card, its protocol byte and alarm code, closed by the XOR check character.
class Kdm600ExportTelegram {
public:
    static QByteArray Build(const c26ByteTelegram& telegram, const DateValue& now);

    // The protocol type read as hexadecimal text; "0" when that gives a value outside 0-255.
    static char ProtocolByte(const QString& protocolType);
};
