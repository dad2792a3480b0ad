/*
 * Turns the operator notation into characters in two passes: ExpandBracketedCodes replaces numeric
 * brackets with their ANSI character, then each name in ControlNames is replaced everywhere in
 * that result. Because the names run on the expanded text, "[60]CR>" first becomes "<CR>" and then
 * the CR character.
 */
#include "core/text/ExpandControlCharNotation.h"

#include "platform/Ansi.h"
#include "platform/ValueConversion.h"

#include <algorithm>
#include <array>

namespace {

struct ControlName {
    const char16_t* name;
    unsigned char code;
};

// These twelve names are the only ones recognized, so "<LF>" stays as typed.
constexpr std::array<ControlName, 12> ControlNames = {{{u"<SOH>", 1},
                                                       {u"<STX>", 2},
                                                       {u"<ETX>", 3},
                                                       {u"<EOT>", 4},
                                                       {u"<ENQ>", 5},
                                                       {u"<ACK>", 6},
                                                       {u"<BEL>", 7},
                                                       {u"<CR>", 13},
                                                       {u"<NAK>", 21},
                                                       {u"<ESC>", 27},
                                                       {u"<RS>", 30},
                                                       {u"<US>", 31}}};

QString ExpandBracketedCodes(const QString& text)
{
    QString result;
    result.reserve(text.size());
    qsizetype position = 0;
    while (position < text.size()) {
        // When no "[" or no closing "]" is left, the loop ends and the rest is appended unchanged.
        const qsizetype open = text.indexOf(u'[', position);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0)
            break;
        result += text.mid(position, open - position);
        const QString inside = text.mid(open + 1, close - open - 1);
        if (IsNumeric(inside)) {
            // IsNumeric decides, Val and CLng give the number, and the clamp keeps it a byte:
            // "[300]" gives code 255 and "[-5]" gives 0.
            const qint32 code = std::clamp<qint32>(CLng(Val(inside)), 0, 255);
            result += Ansi::ToChar(static_cast<unsigned char>(code));
            position = close + 1;
        } else {
            // "[a[13]": the first bracket stays and the search goes on inside.
            result += u'[';
            // Only the "[" is consumed, so a bracket nested further on, as in "[a[13]", is still
            // found.
            position = open + 1;
        }
    }
    result += text.mid(position);
    return result;
}

}  // namespace

QString ExpandControlCharNotation(const QString& text)
{
    QString result = ExpandBracketedCodes(text);
    for (const ControlName& control : ControlNames)
        result.replace(QString::fromUtf16(control.name), QString(Ansi::ToChar(control.code)), Qt::CaseInsensitive);
    return result;
}
