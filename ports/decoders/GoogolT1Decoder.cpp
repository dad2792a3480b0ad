#include "ports/decoders/GoogolT1Decoder.h"

#include "ports/decoders/CodeAndExtraText.h"
#include "ports/decoders/CollapseBlanks.h"
#include "ports/decoders/ControlCharacters.h"
#include "ports/decoders/SkipToTelegramStart.h"
#include "ports/decoders/TelegramDate.h"

#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"
#include "core/events/ProtocolSlots.h"
#include "intake/translations/TranslationFileFormat.h"
#include "platform/Ansi.h"
#include "platform/SupportLibrary.h"
#include "platform/ValueConversion.h"

#include <QVariant>

using namespace ControlCharacters;

namespace {

// Offsets from 0 inside a binary telegram.
constexpr int KindAt = 1;
constexpr int SequenceAt = 2;
constexpr int LengthAt = 5;
constexpr int DateAt = 6;
constexpr int TypeAt = 15;
constexpr int SpeechAt = 16;
constexpr int TextAt = 17;
constexpr int HeaderLength = 6;  // SOH up to the length byte
constexpr char TelegramStartBytes[] = {SOH, STX};
constexpr QByteArrayView TelegramStarts(TelegramStartBytes, 2);

// The CRC over the telegram without its last two bytes, high byte first; a CRC that cannot
// be worked out accepts nothing.
bool CrcMatches(const QByteArray& covered, unsigned char high, unsigned char low)
{
    const std::optional<quint16> crc = SupportLibrary::CRC16(covered);
    return crc && (*crc >> 8) == high && (*crc & 0xFF) == low;
}

}  // namespace

QByteArray GoogolT1Decoder::Acknowledgement(int sequence)
{
    QByteArray answer(1, ACK);
    const int inRange = sequence % 128;
    if (inRange != 0)
        answer += char(128 + inRange);
    return answer;
}

TelegramProtocol GoogolT1Decoder::ProtocolOfType(unsigned char typeByte)
{
    struct Row {
        unsigned char byte;
        qint32 text;
        qint16 slot;
    };
    static constexpr Row rows[] = {
        {0x11, 2100, 1},  {0x12, 2101, 18}, {0x13, 2102, 10}, {0x14, 2103, 19},
        {0x15, 2104, 12}, {0x21, 2105, 17}, {0x22, 2106, 20}, {0x31, 2107, 8},
    };
    for (const Row& row : rows) {
        if (row.byte == typeByte)
            return {GetText(row.text), row.slot};
    }
    return {QString(), 0};
}

void GoogolT1Decoder::Decode(QByteArray& buffer, TelegramSink& sink) const
{
    qsizetype start = 0;
    // The next ETX as last found (-1: none up to the end), kept until the scan passes it: a
    // flood of STX without ETX would otherwise search the whole rest at every STX.
    bool etxSearched = false;
    qsizetype nextEtx = -1;
    for (;;) {
        if (start < buffer.size() && buffer.at(start) == STX) {
            if (!etxSearched || (nextEtx >= 0 && nextEtx <= start)) {
                etxSearched = true;
                nextEtx = buffer.indexOf(ETX, start + 1);
            }
            if (TakeTextTelegram(buffer, start, nextEtx, sink))
                continue;
            // The ETX may still come.
            if (buffer.size() - start < m_Options.GoogolTextLimit)
                break;
            // A text that outgrew the limit without its ETX is given up.
            ++start;
        }
        // A text telegram behind other bytes of the same piece still counts, so its STX
        // stops the skipping as well as the SOH of a binary telegram.
        start = SkipToTelegramStart(buffer, start, TelegramStarts, sink);
        if (start < buffer.size() && buffer.at(start) == STX)
            continue;
        const qsizetype available = buffer.size() - start;
        if (available < FrameOverhead)
            break;
        const int length = static_cast<unsigned char>(buffer.at(start + LengthAt));
        if (available < length + FrameOverhead)
            break;
        const QByteArray covered = buffer.mid(start, HeaderLength + length);
        if (!CrcMatches(covered, static_cast<unsigned char>(buffer.at(start + HeaderLength + length)),
                        static_cast<unsigned char>(buffer.at(start + HeaderLength + length + 1)))) {
            buffer.clear();
            return;
        }
        sink.SendBytes(Acknowledgement(static_cast<unsigned char>(covered.at(SequenceAt))));
        sink.MarkTelegramReceived();
        const DateValue arrival = sink.Now();
        if (covered.at(KindAt) == '0')
            RaiseAlarmTelegram(covered, sink, arrival);
        start += length + FrameOverhead;
    }
    buffer.remove(0, start);
}

bool GoogolT1Decoder::TakeTextTelegram(const QByteArray& buffer, qsizetype& start, qsizetype etx,
                                       TelegramSink& sink) const
{
    if (etx < 0)
        return false;
    const QString text = CleanText(buffer.mid(start + 1, etx - start - 1));
    const CodeAndExtraText parts = CodeAndExtraText::SplitFirstWord(text, m_Options.GoogolTextIsAlarmCode);
    AlarmEntryArguments arguments;
    arguments.AlarmTime = QVariant::fromValue(sink.Now());
    arguments.ProtocolType = QStringLiteral("T1 text");
    arguments.DefaultAlarmCode = parts.code;
    arguments.ExtraText = parts.extraText;
    arguments.TranslationNumberToUse = ProtocolSlots::Text;
    sink.AppendAlarm(arguments);
    start = etx + 1;
    return true;
}

// The telegram holds n + 6 bytes here (no CRC). A short length byte leaves fields out; a
// field that lies beyond the telegram is taken as absent, never read from what follows.
void GoogolT1Decoder::RaiseAlarmTelegram(const QByteArray& telegram, TelegramSink& sink,
                                         const DateValue& arrival) const
{
    const auto byteAt = [&telegram](int at) { return static_cast<unsigned char>(telegram.at(at)); };
    DateValue eventTime = arrival;
    if (m_Options.TimeStampFromKDM && telegram.size() >= DateAt + 6) {
        eventTime = TelegramDate(byteAt(DateAt), byteAt(DateAt + 1), byteAt(DateAt + 2), byteAt(DateAt + 3),
                                 byteAt(DateAt + 4), byteAt(DateAt + 5));
    }
    CodeAndExtraText parts;
    if (telegram.size() >= TextAt)
        parts = CodeAndExtraText::SplitFirstWord(CleanText(telegram.mid(TextAt)), false);
    const TelegramProtocol protocol =
        telegram.size() > TypeAt ? ProtocolOfType(byteAt(TypeAt)) : TelegramProtocol{};

    AlarmEntryArguments arguments;
    arguments.AlarmTime = QVariant::fromValue(eventTime);
    arguments.ProtocolType = protocol.ProtocolType;
    arguments.DefaultAlarmCode = parts.code;
    arguments.ExtraText = parts.extraText;
    arguments.TranslationNumberToUse = protocol.Slot;
    arguments.MessageIsFollowedBySpeech = telegram.size() > SpeechAt && byteAt(SpeechAt) != 0;
    sink.AppendAlarm(arguments);
}

QString GoogolT1Decoder::CleanText(const QByteArray& bytes) const
{
    QString text = Ansi::Decode(bytes);
    if (m_Options.DOS7bitASCIItoISOLatin1)
        text = Swedish7BitToWin(text);
    if (m_Options.DOS8bitASCIItoISOLatin1)
        text = PC8ToWin(text);
    text.remove(u'\r');
    text.replace(u'\n', Ansi::ToChar(static_cast<unsigned char>(m_Options.TextCrLfReplaceCharacter)));
    text = TranslationFileFormat::TrimBlanks(text);
    if (m_Options.AdjustTabAndSpace)
        text = CollapseBlanks(text.replace(u'\t', u' '));
    return text;
}
