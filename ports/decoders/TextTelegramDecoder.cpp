#include "ports/decoders/TextTelegramDecoder.h"

#include "ports/decoders/CodeAndExtraText.h"
#include "ports/decoders/CollapseBlanks.h"
#include "ports/decoders/ControlCharacters.h"

#include "core/text/StringHelpers.h"
#include "intake/ProtocolSlots.h"
#include "intake/translations/TranslationFileFormat.h"
#include "platform/Ansi.h"

#include <QVariant>

using namespace ControlCharacters;

namespace {

constexpr char FF = 12;
constexpr char TAB = 9;

}  // namespace

void TextTelegramDecoder::Decode(QByteArray& buffer, TelegramSink& sink) const
{
    buffer.removeIf([](char byte) { return byte == FF || byte == TAB; });
    char endMark = ETX;
    if (!m_Options.WrapWithSTXETX) {
        buffer.removeIf([](char byte) { return byte == CR; });
        endMark = LF;
    }

    qsizetype start = 0;
    for (;;) {
        qsizetype end = buffer.indexOf(endMark, start);
        if (end < 0)
            break;
        qsizetype textStart = start;
        if (m_Options.WrapWithSTXETX) {
            const qsizetype stx = buffer.indexOf(STX, start);
            // Whatever stands in front of the STX is no telegram.
            start = stx < 0 ? buffer.size() : stx;
            if (stx < 0)
                break;
            end = buffer.indexOf(ETX, stx);
            if (end < 0)
                break;
            textStart = stx + 1;
        }
        RaiseEvent(buffer.mid(textStart, end - textStart), sink);
        start = end + 1;
    }
    buffer.remove(0, start);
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
    result.replace(u'\n', Ansi::ToChar(static_cast<unsigned char>(m_Options.TextCrLfReplaceCharacter)));
    return TranslationFileFormat::TrimBlanks(result);
}
