/*
 * Splits a modem's read answer into sender, code and extra text. Line ends are first turned into a
 * mark so the header line can be cut from the body. The sender is the header's second field. The
 * body loses the final OK, gets its line ends replaced, and is split and converted as the options
 * ask.
 */
#include "ports/decoders/GsmMessageText.h"

#include "ports/decoders/CodeAndExtraText.h"
#include "ports/decoders/CollapseBlanks.h"

#include "core/text/StringHelpers.h"
#include "intake/translations/TranslationFileFormat.h"
#include "platform/Ansi.h"
#include "platform/ValueConversion.h"

#include <utility>

using TranslationFileFormat::TrimBlanks;

namespace {

// Stands for a line end while the answer is cut; a real byte 255 in a message reads as one.
const QChar LineMark = Ansi::ToChar(255);
const QString Header = QStringLiteral("+CMGR:");

}  // namespace

GsmMessageText::Message GsmMessageText::Take(const QByteArray& captured, const Options& options)
{
    QString text = Ansi::Decode(captured);
    // CR LF pairs become the mark first, so that a lone CR or LF only turns into a blank and never
    // ends the header line.
    text.replace(QStringLiteral("\r\n"), QString(LineMark));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');

    const qsizetype header = text.indexOf(Header);
    if (header >= 0)
        text = text.mid(header);
    const qsizetype lineEnd = text.indexOf(LineMark);
    // Without a line end there is no body, and the empty message this returns is no event.
    if (lineEnd < 0)
        return {};

    Message message;
    message.sender = GetField(TrimBlanks(text.left(lineEnd)), 1, ",");
    message.sender.remove(u'"');
    message.sender.replace(u'+', QStringLiteral("00"));

    QString body = TrimBlanks(text.mid(lineEnd + 1));
    body.replace(LineMark, u'\r');
    // Only an OK standing between two line ends counts as the final answer, in any case, so an OK
    // inside the text stays.
    const qsizetype finalOk = body.toUpper().indexOf(QStringLiteral("\rOK\r"));
    if (finalOk >= 0)
        body.truncate(finalOk);
    const QChar replacement = Ansi::ToChar(static_cast<unsigned char>(options.crLfReplaceCharacter));
    body.replace(u'\r', replacement);
    body = TrimBlanks(body);
    if (options.adjustTabAndSpace) {
        body.replace(u'\t', u' ');
        body = CollapseBlanks(body);
    }
    // A line end just before the removed OK leaves one replacement character at the end; it is
    // cut, and then the blanks in front of it.
    if (body.endsWith(replacement)) {
        body.chop(1);
        body = TrimBlanks(body);
    }

    QString code = body;
    QString extraText;
    if (options.parseNumericIdCodeFieldUsingSpace) {
        CodeAndExtraText parts = CodeAndExtraText::SplitFirstWord(body, false);
        if (!parts.code.isEmpty()) {
            code = std::move(parts.code);
            extraText = std::move(parts.extraText);
        }
    }
    if (options.ia5ToIsoLatin1 != 0) {
        extraText = GsmToWin(extraText);
        code = GsmToWin(code);
    }
    if (options.dos8BitAsciiToIsoLatin1) {
        extraText = PC8ToWin(extraText);
        code = PC8ToWin(code);
    }

    if (code == u"OK" || code == u"O" || code == u"K")
        code.clear();
    // A sender given as just "+" has become "00" above and is dropped here, as is any sender that
    // is not numeric.
    if (message.sender == u"0" || message.sender == u"00" || !IsNumeric(message.sender))
        message.sender.clear();
    message.code = code;
    message.extraText = extraText;
    return message;
}
