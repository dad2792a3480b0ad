/*
 * Decodes free-text telegrams in passes over a growing buffer. Each pass first strips form feeds,
 * tabs and, for line texts, CRs from the part not yet cleaned. It then cuts complete texts at
 * their end mark and hands each to RaiseEvent, which converts the text and splits it into code and
 * extra text for one event. ScanMemory.held records how much was already searched, so a pass looks
 * only at new bytes.
 */
#include "ports/decoders/TextTelegramDecoder.h"

#include "ports/decoders/CodeAndExtraText.h"
#include "ports/decoders/CollapseBlanks.h"
#include "ports/decoders/ControlCharacters.h"

#include "core/text/StringHelpers.h"
#include "core/events/ProtocolSlots.h"
#include "intake/translations/TranslationFileFormat.h"
#include "platform/Ansi.h"

#include <QVariant>

#include <algorithm>

using namespace ControlCharacters;

namespace {

constexpr char FF = 12;
constexpr char TAB = 9;

}  // namespace

void TextTelegramDecoder::Decode(QByteArray& buffer, TelegramSink& sink, ScanMemory& memory) const
{
    // A held size beyond the buffer means the buffer changed other than by growing, so it is all
    // cleaned and searched again: held 40 with 10 bytes gives 0.
    const qsizetype looked = memory.held <= buffer.size() ? memory.held : 0;
    const char endMark = m_Options.WrapWithSTXETX ? ETX : LF;
    RemoveDroppedBytes(buffer, looked);

    qsizetype start = 0;
    // Nothing in front of looked ends a text: a pass ends only where none is left.
    const qsizetype searchFrom = looked;
    for (;;) {
        qsizetype end = buffer.indexOf(endMark, std::max(start, searchFrom));
        if (end < 0)
            break;
        qsizetype textStart = start;
        if (m_Options.WrapWithSTXETX) {
            const qsizetype stx = buffer.indexOf(STX, start);
            // Whatever stands in front of the STX is no telegram.
            start = stx < 0 ? buffer.size() : stx;
            if (stx < 0)
                break;
            // The ETX found first may lie in front of the STX. For "x\x03\x02ab", the search from
            // the STX finds no ETX, so the pass stops and only "x\x03" in front of the STX is
            // removed.
            end = buffer.indexOf(ETX, stx);
            if (end < 0)
                break;
            textStart = stx + 1;
        }
        RaiseEvent(buffer.mid(textStart, end - textStart), sink);
        start = end + 1;
    }
    buffer.remove(0, start);
    // The bytes left are cleaned and hold no end mark, so the next pass starts its search there.
    memory.held = buffer.size();
}

void TextTelegramDecoder::RemoveDroppedBytes(QByteArray& buffer, qsizetype from) const
{
    const bool lines = !m_Options.WrapWithSTXETX;
    char* bytes = buffer.data();
    qsizetype kept = from;
    for (qsizetype at = from; at < buffer.size(); ++at) {
        const char byte = bytes[at];
        if (byte == FF || byte == TAB || (lines && byte == CR))
            continue;
        bytes[kept++] = byte;
    }
    buffer.truncate(kept);
}

void TextTelegramDecoder::RaiseEvent(const QByteArray& telegram, TelegramSink& sink) const
{
    QString text = TranslationFileFormat::TrimBlanks(Ansi::Decode(telegram));
    if (m_Options.DOS7bitASCIItoISOLatin1)
        text = Swedish7BitToWin(text);
    if (m_Options.DOS8bitASCIItoISOLatin1)
        text = PC8ToWin(text);
    if (m_Options.AdjustTabAndSpace)
        text = CollapseBlanks(text.replace(u'\t', u' '));
    // A text that is blank after the conversions raises no event.
    if (text.isEmpty())
        return;

    const CodeAndExtraText parts = CodeAndExtraText::SplitFirstWord(text, !m_Options.RequireNumericIdCode);
    AlarmEntryArguments arguments;
    arguments.AlarmTime = QVariant::fromValue(sink.Now());
    arguments.ProtocolType = QStringLiteral("Text");
    arguments.DefaultAlarmCode = WithLineEndsReplaced(parts.code);
    arguments.ExtraText = WithLineEndsReplaced(parts.extraText);
    arguments.TranslationNumberToUse = ProtocolSlots::Text;
    sink.AppendAlarm(arguments);
}

QString TextTelegramDecoder::WithLineEndsReplaced(const QString& text) const
{
    QString result = text;
    result.remove(u'\r');
    // With the default replacement 32, "a\r\nb" becomes "a b".
    result.replace(u'\n', Ansi::ToChar(static_cast<unsigned char>(m_Options.TextCrLfReplaceCharacter)));
    return TranslationFileFormat::TrimBlanks(result);
}
