/*
 * Decodes RSM02 receiver input. Each ENQ is answered with a time telegram. Each STX frame is
 * checked by length, ETX and a 16-bit additive checksum, then answered with ACK or NAK.
 * Acknowledged frames of kind "P" go to RaiseEvents, which reads time, line card, speech flag and
 * protocol into a Telegram and splits a caller block off the alarm text. It then hands the result
 * to RaiseCallerEvent, RaiseSiaEvents or a single alarm with the port text.
 */
#include "ports/decoders/Rsm02Decoder.h"

#include "ports/decoders/AdditiveChecksum16.h"
#include "ports/decoders/CallerAliveTestMatch.h"
#include "ports/decoders/ControlCharacters.h"
#include "ports/decoders/Rsm02SiaText.h"
#include "ports/decoders/Rsm02TimeTelegram.h"
#include "ports/decoders/SkipToTelegramStart.h"
#include "ports/decoders/TelegramDate.h"

#include "core/text/LanguageTexts.h"
#include "core/events/ProtocolSlots.h"
#include "intake/translations/TranslationFileFormat.h"
#include "platform/Ansi.h"
#include "platform/ValueConversion.h"

#include <QVariant>

using namespace ControlCharacters;

namespace {

// Offsets from 0 of the telegram's fields.
constexpr int RsmLengthAt = 3;
constexpr int RsmKindAt = 4;
constexpr int RsmDateAt = 5;
constexpr int RsmLineCardAt = 10;
constexpr int RsmTypeAt = 11;
constexpr int FlagsAt = 12;
// The text runs from here to the byte before the checksum; for a length byte of 20 that is bytes
// 14 to 18.
constexpr int RsmTextAt = 14;

constexpr qint32 NumberWithheldText = 1060;
constexpr qint32 CallerProtocolText = 2214;

// Alarm codes whose events carry no port text.
bool IsWithoutPortText(const QString& code)
{
    return code == u"A9999995" || code == u"A9999994";
}

qint16 NumericValue(const QString& text)
{
    return CInt(Val(text));
}

QVariant TimeArgument(const DateValue& time)
{
    return QVariant::fromValue(time);
}

}  // namespace

// What the fields of one alarm telegram say.
struct Rsm02Decoder::Telegram {
    DateValue eventTime;
    TelegramProtocol protocol;
    QString lineCard;
    bool speech = false;
    QString alarmCode;
    // The number after "[D", the withheld-number text for "[B", or empty.
    QString callerText;
};

TelegramProtocol Rsm02Decoder::ProtocolOf(char typeLetter)
{
    struct Row {
        char letter;
        qint32 text;
        qint16 slot;
    };
    static constexpr Row rows[] = {
        {'1', 2200, 1},  {'2', 2201, 22}, {'3', 2202, 4},  {'4', 2203, 4},  {'5', 2204, 12}, {'6', 2205, 19},
        {'7', 2220, 9},  {'8', 2207, 13}, {'9', 2208, 2},  {'A', 2209, 10}, {'B', 2210, 6},  {'C', 2211, 8},
        {'D', 2212, 3},  {'E', 2216, 26}, {'F', 2221, 9},  {'G', 2222, 9},  {'H', 2219, 29}, {'I', 2218, 28},
        {'J', 2217, 27}, {'K', 2215, 11}, {'L', 2213, 1},  {'M', 2231, 8},  {'N', 2224, 32}, {'P', 2227, 35},
        {'S', 2230, 36},
    };
    // Lower-case letters look up the same rows as upper case, so 'c' and 'C' both give slot 8.
    const char letter = (typeLetter >= 'a' && typeLetter <= 'z') ? char(typeLetter - 'a' + 'A') : typeLetter;
    for (const Row& row : rows) {
        if (row.letter == letter)
            return {GetText(row.text), row.slot};
    }
    if (letter == '0')
        return {QStringLiteral("Quelvar"), ProtocolSlots::Quelvar};
    return {QString(), 0};
}

void Rsm02Decoder::Decode(QByteArray& buffer, TelegramSink& sink) const
{
    static constexpr char starts[] = {STX, ENQ};
    qsizetype start = 0;
    for (;;) {
        start = SkipToTelegramStart(buffer, start, QByteArrayView(starts, 2), sink);
        // An ENQ asks for the time. It counts as a received telegram and is answered at once with
        // a time telegram, unless that one comes out empty.
        if (start < buffer.size() && buffer.at(start) == ENQ) {
            sink.MarkTelegramReceived();
            const QByteArray time = Rsm02TimeTelegram::Build(sink.Now());
            if (!time.isEmpty())
                sink.SendBytes(time);
            ++start;
            continue;
        }
        const qsizetype available = buffer.size() - start;
        if (available < MinimumLength)
            break;
        const int length = static_cast<unsigned char>(buffer.at(start + RsmLengthAt));
        // The length byte counts the frame minus two. For 20 the frame is 22 bytes, with the
        // checksum at 19 and 20 and the ETX at 21.
        if (available < length + 2)
            break;
        // A length byte below the minimum cannot frame a telegram; all buffered input is dropped
        // and nothing is answered.
        if (length < MinimumLength) {
            buffer.clear();
            return;
        }
        // A copy: the buffer is not looked at again while the sink runs.
        const QByteArray telegram = buffer.mid(start, length + 2);
        // Advanced before the checks, so a frame with a bad checksum is passed over and not read
        // again.
        start += length + 2;
        // Without the ETX in its place the next frame's start is unknown, so the whole buffer goes
        // after the NAK; a bad checksum costs only this frame.
        if (telegram.at(length + 1) != ETX) {
            sink.SendBytes(QByteArray(1, NAK));
            buffer.clear();
            return;
        }
        // The checksum covers the bytes from after the STX up to the one before the checksum, and
        // is compared as two bytes.
        if (AdditiveChecksum16(QByteArrayView(telegram).sliced(1, length - 2)) != telegram.mid(length - 1, 2)) {
            sink.SendBytes(QByteArray(1, NAK));
            continue;
        }
        sink.SendBytes(QByteArray(1, ACK));
        sink.MarkTelegramReceived();
        const DateValue arrival = sink.Now();
        // Frames of other kinds are still acknowledged and counted but raise nothing.
        if (telegram.at(RsmKindAt) == 'P')
            RaiseEvents(telegram, sink, arrival);
    }
    buffer.remove(0, start);
}

void Rsm02Decoder::RaiseEvents(const QByteArray& bytes, TelegramSink& sink, const DateValue& arrival) const
{
    const auto byteAt = [&bytes](int at) { return static_cast<unsigned char>(bytes.at(at)); };
    const int length = byteAt(RsmLengthAt);

    Telegram telegram;
    telegram.eventTime = arrival;
    if (m_Options.TimeStampFromKDM) {
        telegram.eventTime = TelegramDate(
            byteAt(RsmDateAt), byteAt(RsmDateAt + 1), byteAt(RsmDateAt + 2), byteAt(RsmDateAt + 3), byteAt(RsmDateAt + 4), 0);
    }
    telegram.lineCard = Ansi::Decode(bytes.mid(RsmLineCardAt, 1));
    telegram.speech = (byteAt(FlagsAt) & 1) != 0;
    telegram.protocol = ProtocolOf(bytes.at(RsmTypeAt));

    QByteArray field = bytes.mid(RsmTextAt, length - 1 - RsmTextAt);
    QString text = TranslationFileFormat::TrimBlanks(Ansi::Decode(field));
    text.remove(QChar(0xFF));
    qsizetype block = text.indexOf(QLatin1String("[D"), 0, Qt::CaseInsensitive);
    // A "[D" block, in any case, carries the caller's number; only without one does a "[B" block
    // count, marking a withheld number. Example: "A1234567[D0701234567" gives code "A1234567" and
    // caller "0701234567".
    const bool withheld = block < 0 && (block = text.indexOf(QLatin1String("[B"), 0, Qt::CaseInsensitive)) >= 0;
    if (block >= 0) {
        telegram.callerText
            = withheld ? GetText(NumberWithheldText) : TranslationFileFormat::TrimBlanks(text.mid(block)).mid(2);
        telegram.alarmCode = text.left(block);
        // The caller-identity telegram's placeholder code.
        if (telegram.alarmCode.compare(QLatin1String("B9999900"), Qt::CaseInsensitive) == 0)
            telegram.alarmCode.clear();
    } else {
        telegram.alarmCode = text;
    }

    // Only a caller block with no alarm code reports the call itself; the other two paths still
    // carry the caller as originator.
    if (telegram.alarmCode.isEmpty() && !telegram.callerText.isEmpty()) {
        RaiseCallerEvent(telegram, sink);
    } else if (telegram.protocol.Slot == ProtocolSlots::SIA) {
        RaiseSiaEvents(telegram, sink);
    } else {
        AlarmEntryArguments arguments;
        arguments.AlarmTime = TimeArgument(telegram.eventTime);
        arguments.ProtocolType = telegram.protocol.ProtocolType;
        arguments.DefaultAlarmCode = telegram.alarmCode;
        if (!IsWithoutPortText(telegram.alarmCode))
            arguments.ExtraText = m_Options.PortDescription + QStringLiteral(" (") + telegram.lineCard + u')';
        arguments.Originator = telegram.callerText;
        arguments.TranslationNumberToUse = telegram.protocol.Slot;
        arguments.LineCardNumber = telegram.lineCard;
        arguments.MessageIsFollowedBySpeech = telegram.speech;
        sink.AppendAlarm(arguments);
    }
}

void Rsm02Decoder::RaiseCallerEvent(const Telegram& telegram, TelegramSink& sink) const
{
    AlarmEntryArguments arguments;
    arguments.Originator = telegram.callerText;
    arguments.LineCardNumber = telegram.lineCard;
    // With this option every caller becomes its own CLID event, with its number as both code and
    // object and timed as the telegram.
    if (m_Options.ParseCLIDasProtocol) {
        arguments.AlarmTime = TimeArgument(telegram.eventTime);
        arguments.ProtocolType = GetText(CallerProtocolText);
        arguments.DefaultType = NumericValue(m_Options.CLIdTranslatedDefaultAliveTestType);
        arguments.DefaultAlarmCode = telegram.callerText;
        arguments.ObjectID = telegram.callerText;
        arguments.TranslationNumberToUse = ProtocolSlots::CLID;
        arguments.MessageIsFollowedBySpeech = telegram.speech;
        sink.AppendAlarm(arguments);
        return;
    }
    // Without a port there is nothing to match the caller against, and the call raises nothing;
    // the same happens when no alive test matches.
    if (!m_Options.Port)
        return;
    const CallerAliveTestMatch match = CallerAliveTestMatch::Find(*m_Options.Port, telegram.callerText);
    if (!match.Found())
        return;
    // The call is the object's alive test, reported as the station's own event.
    arguments.AlarmTime = TimeArgument(sink.Now());
    arguments.ProtocolType = QStringLiteral("Quelvar");
    arguments.ObjectID = match.idCode->m_IdCode;
    arguments.TranslationNumberToUse = ProtocolSlots::Quelvar;
    arguments.SpecificTranslationToUse = match.translation;
    // SIA and Contact ID alive tests are told apart by type number alone, with no code or speech
    // flag; other protocols get the ID code followed by the default alive-test type as code.
    if (telegram.protocol.Slot == ProtocolSlots::SIA) {
        arguments.DefaultType = NumericValue(m_Options.CLIdTranslatedSIAAliveTestType);
    } else if (telegram.protocol.Slot == ProtocolSlots::ContactID) {
        arguments.DefaultType = NumericValue(m_Options.CLIdTranslatedContactIDAliveTestType);
    } else {
        arguments.DefaultAlarmCode = match.idCode->m_IdCode + m_Options.CLIdTranslatedDefaultAliveTestType;
        arguments.MessageIsFollowedBySpeech = telegram.speech;
    }
    sink.AppendAlarm(arguments);
}

void Rsm02Decoder::RaiseSiaEvents(const Telegram& telegram, TelegramSink& sink) const
{
    AlarmEntryArguments common;
    common.AlarmTime = TimeArgument(telegram.eventTime);
    common.ProtocolType = telegram.protocol.ProtocolType;
    common.Originator = telegram.callerText;
    common.TranslationNumberToUse = telegram.protocol.Slot;
    common.LineCardNumber = telegram.lineCard;

    const QString text = Rsm02SiaText::RemoveControlCharacters(telegram.alarmCode);
    const Rsm02SiaText::Result parsed = Rsm02SiaText::Parse(text, common);
    const QList<cTemporaryAppendObject>& events = parsed.events;
    // The index advances inside the body, once for the event and once more for an ASCII block
    // folded into it, so a folded block is not raised again.
    for (qsizetype i = 0; i < events.size();) {
        cTemporaryAppendObject event = events.at(i++);
        // An ASCII block behind an event is that event's extra text unless asked
        // otherwise.
        if (m_Options.SIAAsciiBlockAsSeparateEvent == 0 && i < events.size()
            && !events.at(i).m_SIAASCIIBlockText.isEmpty())
            event.m_Call.ExtraText = events.at(i++).m_SIAASCIIBlockText;
        sink.AppendAlarm(event.m_Call);
    }

    // Past Rsm02SiaText::DecodeErrorAbove blocks, one more event, timed now, reports the whole
    // cleaned text under the SIA slot with the configured decode-error type.
    if (parsed.blockCount > Rsm02SiaText::DecodeErrorAbove) {
        AlarmEntryArguments report;
        report.AlarmTime = TimeArgument(sink.Now());
        report.ProtocolType = QStringLiteral("Quelvar");
        report.DefaultType = m_Options.SIADecodeErrorType;
        report.DefaultAlarmCode = text;
        report.Originator = telegram.callerText;
        report.TranslationNumberToUse = ProtocolSlots::SIA;
        report.LineCardNumber = telegram.lineCard;
        sink.AppendAlarm(report);
    }
}
