/*
 * Builds the bytes of each simulator mode from the window's fields: KDM 600 with an XOR check,
 * GoogolT1 with a sequence byte and CRC, plain text, the GSM announcement, RSM-02 with a length
 * byte and a 16-bit sum, and the XML telegram. A builder that meets an out-of-range value returns
 * a refusal text instead of bytes, and the caller shows that text. Only GoogolT1 keeps state, in
 * m_sequence. The CRC function can be injected and defaults to the support library's CRC16, which
 * may report failure.
 */
#include "TelegramBuilder.h"

#include "DelimitedField.h"
#include "TelegramBytes.h"

#include "platform/Ansi.h"
#include "platform/SupportLibrary.h"

using namespace TelegramBytes;

namespace {

constexpr char SOH = 1;
constexpr char STX = 2;
constexpr char ETX = 3;

bool IsByte(int value)
{
    return value >= 0 && value <= 255;
}

char Byte(int value)
{
    // Maps 0 to 255 onto the char with that bit pattern. Callers check the range with IsByte
    // first.
    return static_cast<char>(static_cast<unsigned char>(value));
}

QByteArray PaddedOrCut(const QString& text, int width)
{
    // Pads with blanks or truncates to exactly width bytes, so "ABC" at width 8 becomes "ABC"
    // followed by five blanks.
    return Typed(text).leftJustified(width, ' ', true);
}

BuiltTelegram Refuse(const QString& reason)
{
    return {QByteArray(), reason};
}

}  // namespace

TelegramBuilder::TelegramBuilder(CrcFunction crc) : m_crc(std::move(crc))
{
    if (!m_crc)
        m_crc = [](const QByteArray& data) { return SupportLibrary::CRC16(data); };
}

QString TelegramBuilder::DateText(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyMMddHHmm"));
}

BuiltTelegram TelegramBuilder::Kdm600(const TelegramFields& fields, const QString& dateText)
{
    const int rack = LeadingNumber(GetDelimitedField(fields.LineCard, 0, QStringLiteral(":")));
    const int card = LeadingNumber(GetDelimitedField(fields.LineCard, 1, QStringLiteral(":")));
    // Card 8 and the speech flag share the value 8, as the receiver's line-card byte has it.
    const int lineCard = 16 * rack + card + (fields.Speech != 0 ? 8 : 0);
    // Rack 16 or higher pushes the value past 255, and the telegram is refused.
    if (!IsByte(lineCard))
        return Refuse(QStringLiteral("Line card %1 gives the byte value %2, outside 0 to 255!").arg(fields.LineCard).arg(lineCard));
    const int type = HexCode(fields.Type);
    if (!IsByte(type))
        return Refuse(QStringLiteral("Type code %1 is larger than FF!").arg(TypeCodeText(fields.Type)));

    QByteArray telegram;
    telegram += STX;
    telegram += "  ";
    // The alarm code and the text go out as typed: escapes are not expanded in this mode.
    if (!fields.Expanded.isEmpty())
        telegram += 'T' + PaddedOrCut(fields.Expanded, 10);
    else
        telegram += 'P' + PaddedOrCut(dateText, 10);
    telegram += Byte(lineCard);
    telegram += Byte(type);
    telegram += PaddedOrCut(fields.AlarmCode, 8);
    telegram += ETX;
    // The check character covers every byte after STX, up to and including ETX.
    telegram += static_cast<char>(XorCheckChar(telegram.mid(1)));
    return {telegram, QString()};
}

BuiltTelegram TelegramBuilder::GoogolT1(const TelegramFields& fields, const QDateTime& now)
{
    // The length counts the code as typed, before its escapes are expanded.
    const int length = static_cast<int>(Typed(fields.AlarmCode).size()) + 11;
    if (!IsByte(length))
        return Refuse(QStringLiteral("Alarm code too long for a GoogolT1 telegram (length byte %1)!").arg(length));
    const int type = HexCode(fields.Type);
    if (!IsByte(type))
        return Refuse(QStringLiteral("Type code %1 is larger than FF!").arg(TypeCodeText(fields.Type)));
    const QDate date = now.date();
    const QTime time = now.time();

    QByteArray telegram;
    telegram += SOH;
    telegram += '0';
    // The sequence byte carries the value held before this build.
    telegram += Byte(m_sequence);
    telegram += QByteArray(2, '\0');
    telegram += Byte(length);
    // The year is sent as two digits, then month, day, hour, minute and second, one byte each.
    for (const int part : {date.year() % 100, date.month(), date.day(), time.hour(), time.minute(), time.second()})
        telegram += Byte(part);
    telegram += "UU!";
    telegram += Byte(type);
    telegram += Byte(fields.Speech != 0 ? 1 : 0);
    telegram += ExpandByteEscapes(fields.AlarmCode);
    // The CRC covers every byte from SOH through the expanded code and is appended high byte
    // first.
    const std::optional<quint16> crc = m_crc(telegram);
    if (!crc)
        return Refuse(QStringLiteral("The support library libquelvar.so (CRC16) could not be loaded: "
                                     "no GoogolT1 telegram sent!"));
    telegram += Byte(*crc / 256);
    telegram += Byte(*crc & 255);
    // The sequence advances only after a successful build, and the mask keeps it within 0 to 127,
    // so 127 wraps to 0.
    m_sequence = static_cast<quint16>((m_sequence + 1) & 127);
    return {telegram, QString()};
}

QByteArray TelegramBuilder::Text(const TelegramFields& fields)
{
    const QByteArray text = ExpandByteEscapes(fields.Text);
    // With wrapping no line end is added; without it, CR LF ends the text.
    if (fields.WrapWithStxEtx != 0)
        return STX + text + ETX;
    return text + "\r\n";
}

QByteArray TelegramBuilder::GsmAnnouncement(int slot)
{
    return "\r\n+CMTI: " + QByteArray::number(slot) + "\r\n";
}

BuiltTelegram TelegramBuilder::Rsm02(const TelegramFields& fields, const QDateTime& now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    const int year = date.year() - 2000;
    // Only the years 2000 to 2255 fit the year byte.
    if (!IsByte(year))
        return Refuse(QStringLiteral("The year %1 cannot be sent in an RSM-02 telegram!").arg(date.year()));
    const QString typeCode = TypeCodeText(fields.Type);

    QByteArray telegram;
    telegram += STX;
    telegram += "  ";
    telegram += '\0';  // the length byte, filled in below
    telegram += 'P';
    for (const int part : {year, date.month(), date.day(), time.hour(), time.minute()})
        telegram += Byte(part);
    telegram += Typed(fields.LineCard);
    telegram += Typed(typeCode);
    // Speech sets bit 0 and Clid sets bit 6, so both together give 65.
    telegram += Byte((fields.Speech != 0 ? 1 : 0) + (fields.Clid != 0 ? 64 : 0));
    telegram += '\0';
    // Type M inserts this fixed eight-character block before the alarm code.
    if (typeCode == QStringLiteral("M"))
        telegram += "B9999900";
    telegram += ExpandByteEscapes(fields.AlarmCode);

    // Without STX and ETX, with the two sum bytes still to come.
    const int length = static_cast<int>(telegram.size()) + 2 + 1 - 2;
    // A telegram of 30 bytes so far, counted from STX, gives 30 + 2 + 1 - 2 = 31: the 29 bytes
    // after STX plus the two sum bytes.
    if (!IsByte(length))
        return Refuse(QStringLiteral("Telegram too long for RSM-02 (length byte %1)!").arg(length));
    telegram[3] = Byte(length);
    int sum = 0;
    // The sum starts after STX and includes the length byte just written. It is appended high byte
    // first.
    for (qsizetype i = 1; i < telegram.size(); ++i)
        sum += static_cast<unsigned char>(telegram.at(i));
    if (sum > 0xFFFF)
        return Refuse(QStringLiteral("RSM-02 sum %1 does not fit 16 bits!").arg(sum));
    telegram += Byte(sum / 256);
    telegram += Byte(sum & 255);
    telegram += ETX;
    return {telegram, QString()};
}

QByteArray TelegramBuilder::XmlTelegram(const std::array<QString, 5>& xml)
{
    // The header's quotes are right double quotation marks (byte 148), as the receiver's
    // sender wrote them; the values go in as typed, without escaping.
    const QString text = QStringLiteral(u"XML=<?xml version=\u201D1.0\u201D standalone=\u201Dyes\u201D "
                                        u"encoding=\u201DISO8859-1\u201D?><larmtelegram><anvandare>")
                         + xml[0] + QStringLiteral("</anvandare><losen>") + xml[1]
                         + QStringLiteral("</losen><larmtyp>") + xml[2] + QStringLiteral("</larmtyp><larmid>")
                         + xml[3] + QStringLiteral("</larmid><tillaggsinfo>") + xml[4]
                         + QStringLiteral("</tillaggsinfo></larmtelegram>");
    // Ansi::Encode turns the assembled text into the bytes that are sent.
    return Ansi::Encode(text);
}

QByteArray TelegramBuilder::Command1Frame()
{
    // These bytes are sent unchanged, with no sequence, date or check computed.
    static const char frame[] = {0x02, 0x00, 0x00, 0x17, 0x50, 0x07, 0x0B, 0x14, 0x0B, 0x1C, 0x31, 0x30, 0x00, 0x00};
    return QByteArray(frame, sizeof frame);
}
