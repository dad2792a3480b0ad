#include "ports/decoders/Kdm600Decoder.h"

#include "ports/decoders/ControlCharacters.h"
#include "ports/decoders/SkipToTelegramStart.h"
#include "ports/decoders/TelegramDate.h"

#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"
#include "core/events/ProtocolSlots.h"
#include "intake/translations/TranslationFileFormat.h"
#include "platform/Ansi.h"
#include "platform/ValueConversion.h"

#include <QVariant>
#include <cstring>
#include <optional>

using namespace ControlCharacters;

namespace {

// Offsets from 0 of the telegram's fields.
constexpr int KdmKindAt = 3;
constexpr int KdmTextAt = 4;
constexpr int KdmLineCardAt = 14;
constexpr int ProtocolAt = 15;
constexpr int CodeAt = 16;
constexpr int CodeLength = 8;
constexpr int EtxAt = 24;

QString Field(const char* telegram, int at, int length)
{
    return Ansi::Decode(QByteArray::fromRawData(telegram + at, length));
}

QString CodeField(const char* telegram, int at, int length)
{
    return TranslationFileFormat::TrimBlanks(Field(telegram, at, length)).toUpper();
}

// The "P" telegram's date; none when a part other than the year is not a number.
std::optional<DateValue> DateOfTelegram(const char* telegram)
{
    int parts[5];
    for (int i = 0; i < 5; ++i) {
        const QString digits = Field(telegram, KdmTextAt + 2 * i, 2);
        // Only the year has a rule for text that is no number: it counts as 0.
        if (i > 0 && !IsNumeric(digits))
            return std::nullopt;
        parts[i] = i == 0 ? int(Val(digits)) : CInt(digits);
    }
    return TelegramDate(parts[0], parts[1], parts[2], parts[3], parts[4], 0);
}

}  // namespace

TelegramProtocol Kdm600Decoder::ProtocolOf(char protocolByte)
{
    struct Row {
        char byte;
        qint32 text;
        qint16 slot;
    };
    static constexpr Row rows[] = {
        {'0', 2000, 1},  {'1', 2001, 2},  {'2', 2002, 3},  {'4', 2004, 5},  {'5', 2005, 6},
        {'6', 2006, 7},  {'7', 2007, 8},  {'8', 2008, 25}, {'9', 2009, 10}, {'A', 2010, 11},
        {'B', 2011, 12}, {'C', 2012, 13}, {'D', 2013, 14}, {'E', 2014, 15}, {'F', 2015, 16},
        {'G', 2205, 19}, {'H', 2216, 26}, {'I', 2218, 28}, {'K', 2223, 31}, {'N', 2224, 32},
    };
    for (const Row& row : rows) {
        if (row.byte == protocolByte)
            return {GetText(row.text), row.slot};
    }
    if (protocolByte == 'S')
        return {QStringLiteral("Quelvar"), ProtocolSlots::Quelvar};
    return {QString(), 0};
}

void Kdm600Decoder::Decode(QByteArray& buffer, TelegramSink& sink) const
{
    qsizetype start = 0;
    for (;;) {
        start = SkipToTelegramStart(buffer, start, QByteArrayView(&STX, 1), sink);
        if (buffer.size() - start < TelegramLength)
            break;
        // A copy: the buffer is not looked at again while the sink runs.
        char telegram[TelegramLength];
        std::memcpy(telegram, buffer.constData() + start, TelegramLength);
        // The check character makes the XOR of everything after the STX zero.
        if (telegram[EtxAt] != ETX
            || XorChecksum(QByteArray::fromRawData(telegram + 1, TelegramLength - 1)) != 0) {
            sink.SendBytes(QByteArray(1, NAK));
            buffer.clear();
            return;
        }
        sink.SendBytes(QByteArray(1, ACK));
        sink.MarkTelegramReceived();
        RaiseEvent(telegram, sink, sink.Now());
        start += TelegramLength;
    }
    buffer.remove(0, start);
}

void Kdm600Decoder::RaiseEvent(const char* telegram, TelegramSink& sink, const DateValue& arrival) const
{
    const char kind = telegram[KdmKindAt];
    if (kind != 'T' && kind != 'P')
        return;
    const char protocolByte = telegram[ProtocolAt];
    const unsigned char lineCard = static_cast<unsigned char>(telegram[KdmLineCardAt]);

    DateValue eventTime = arrival;
    if (kind == 'P' && m_TimeStampFromKDM)
        eventTime = DateOfTelegram(telegram).value_or(arrival);

    QString code = CodeField(telegram, CodeAt, CodeLength);
    // A text telegram carries the first eight characters of its text in front of the code,
    // except for the one protocol whose text is not part of the code.
    if (kind == 'T' && protocolByte != '5')
        code = CodeField(telegram, KdmTextAt, 8) + code;

    const TelegramProtocol protocol = ProtocolOf(protocolByte);
    AlarmEntryArguments arguments;
    arguments.AlarmTime = QVariant::fromValue(eventTime);
    arguments.ProtocolType = protocol.ProtocolType;
    arguments.DefaultAlarmCode = code;
    arguments.TranslationNumberToUse = protocol.Slot;
    arguments.LineCardNumber = QStringLiteral("%1:%2").arg((lineCard >> 4) & 7).arg(lineCard & 7);
    arguments.MessageIsFollowedBySpeech = (lineCard & 0x08) != 0;
    sink.AppendAlarm(arguments);
}
