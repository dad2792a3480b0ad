/*
 * Lays out STX, two blanks and "P", ten date digits, a zero line-card byte, the protocol byte, and
 * the alarm code padded or cut to eight bytes, then ETX and the check character.
 */
#include "ports/decoders/Kdm600ExportTelegram.h"

#include "ports/decoders/ControlCharacters.h"

#include "core/text/StringHelpers.h"
#include "platform/Ansi.h"
#include "platform/DateFormat.h"

char Kdm600ExportTelegram::ProtocolByte(const QString& protocolType)
{
    const qint32 value = HexToLong(protocolType);
    return value < 0 || value > 255 ? '0' : char(value);
}

QByteArray Kdm600ExportTelegram::Build(const c26ByteTelegram& telegram, const DateValue& now)
{
    QByteArray bytes;
    bytes.reserve(26);
    bytes += ControlCharacters::STX;
    bytes += "  P";
    bytes += FormatDate(now, QStringLiteral("YYMMDDHHNN")).toLatin1();
    bytes += char(0);
    bytes += ProtocolByte(telegram.m_ProtocolType);
    bytes += Ansi::Encode((telegram.m_AlarmCode + QString(8, u' ')).left(8));
    bytes += ControlCharacters::ETX;
    // XOR of every byte after the STX, ETX included.
    bytes += char(XorChecksum(bytes.mid(1)) & 0xFF);
    return bytes;
}
