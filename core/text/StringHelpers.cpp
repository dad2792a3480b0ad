/*
 * Text helpers used across the station: field splitting, where GetCsvField marks the commas
 * outside quotes before GetField splits on them; XML tag values through XmlElement; hexadecimal
 * values and XOR checksums; file-name cleaning; a pause that keeps events running; and
 * character-set mapping. The mappings share MapCharacters, which swaps characters one for one from
 * a pair list and sends the rest through a fallback, so every mapped text keeps its length.
 */
#include "core/text/StringHelpers.h"

#include "core/settings/StationState.h"
#include "core/text/XmlElement.h"
#include "platform/Ansi.h"
#include "platform/Wait.h"

#include <QElapsedTimer>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

using CharPair = std::pair<QChar, QChar>;

// Replaces characters one for one, so the length never changes; a character without a
// pair goes to otherwise(character).
template <typename Otherwise>
QString MapCharacters(const QString& text, std::initializer_list<CharPair> pairs, Otherwise otherwise)
{
    QString result = text;
    for (QChar& character : result) {
        // The first matching pair wins; later pairs for the same character are never reached.
        bool mapped = false;
        for (const CharPair& pair : pairs) {
            if (character == pair.first) {
                character = pair.second;
                mapped = true;
                break;
            }
        }
        if (!mapped)
            character = otherwise(character);
    }
    return result;
}

QString MapCharacters(const QString& text, std::initializer_list<CharPair> pairs)
{
    return MapCharacters(text, pairs, [](QChar character) { return character; });
}

// The value of a hexadecimal digit in either case, -1 for any other character.
int HexDigit(QChar character)
{
    const char16_t code = character.unicode();
    if (code >= u'0' && code <= u'9')
        return code - u'0';
    // Setting bit 0x20 lower-cases an ASCII letter: 'A' (0x41) becomes 'a' (0x61).
    const char16_t lower = code | 0x20;
    return lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : -1;
}

QChar Code(unsigned char byte)
{
    return Ansi::ToChar(byte);
}

}  // namespace

QString GetField(const QString& text, int n, const QString& separator)
{
    // A negative n gives an empty text.
    if (n < 0)
        return QString();
    qsizetype start = 0;
    for (int skipped = 0; skipped < n; ++skipped) {
        // An empty separator never splits: field 0 is the whole text and any later field is empty.
        const qsizetype found = separator.isEmpty() ? -1 : text.indexOf(separator, start, Qt::CaseSensitive);
        if (found < 0)
            return QString();
        // Empty fields count: in "a::b" split at ":", field 1 is "" and field 2 is "b".
        start = found + separator.size();
    }
    const qsizetype end = separator.isEmpty() ? -1 : text.indexOf(separator, start, Qt::CaseSensitive);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

QString GetCsvField(const QString& line, int n)
{
    // Commas outside quotes become the code-255 character, and GetField then splits on it; a
    // quoted part is skipped, so its commas stay: field 1 of 1,"a,b",2 is "a,b".
    const QChar fieldBreak = Code(255);
    QString marked = line;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        if (marked[i] == u',') {
            marked[i] = fieldBreak;
        } else if (marked[i] == u'"') {
            const qsizetype closing = marked.indexOf(u'"', i + 1);
            // An unclosed quote ends the marking, so the commas after it are not split.
            i = closing < 0 ? marked.size() : closing;
        }
    }
    // Every double quote in the field is removed, including any inside the value.
    return GetField(marked, n, QString(fieldBreak)).remove(u'"');
}

QString GetXmlTagValue(const QString& text, const QString& tag)
{
    const std::optional<XmlElement> element = XmlElement::Find(text, tag);
    // Empty when either tag is missing.
    return element ? element->Content(text).toString() : QString();
}

qint32 HexToLong(const QString& text)
{
    constexpr double limit = 2147483647.0;
    double sum = 0.0;
    double weight = 1.0;
    // Digits are read from the right with weights 1, 16, 256 and so on; a non-hex character still
    // takes a place, so "1G2" gives 2 + 256 = 258.
    for (qsizetype i = text.size() - 1; i >= 0; --i, weight *= 16.0) {
        const int digit = HexDigit(text[i]);
        // A zero digit adds nothing, also where the weight has grown past the double range.
        if (digit > 0)
            sum += digit * weight;
    }
    // Nothing from 2^31 up fits: such a text gives the largest value rather than failing.
    return sum >= limit ? qint32(limit) : qint32(sum);
}

qint16 XorChecksum(const QString& text)
{
    return XorChecksum(Ansi::Encode(text));
}

qint16 XorChecksum(const QByteArray& bytes)
{
    // The XOR of all bytes fits in one byte, so the result lies from 0 to 255; "AB" gives 0x41 ^
    // 0x42 = 3.
    unsigned char sum = 0;
    for (const char byte : bytes)
        sum ^= static_cast<unsigned char>(byte);
    return sum;
}

QString MakeSafeFileName(const QString& text)
{
    // Each listed character becomes "_", one for one, so the length stays the same.
    static const QString unsafe = QString::fromUtf8("½§!\"#@£$¤%&/=?+\\´`{[]}^¨~'*;-:<>");
    QString result = text;
    for (QChar& character : result) {
        if (unsafe.contains(character))
            character = u'_';
    }
    return result;
}

void Pause(float seconds)
{
    // The negated test also rejects NaN, along with zero and negative values.
    if (!(seconds > 0.0f))
        return;
    // Rounded up to whole milliseconds: 0.0001 s waits 1 ms.
    const qint64 pauseMs = qint64(std::ceil(double(seconds) * 1000.0));
    QElapsedTimer elapsed;
    elapsed.start();
    // Its own clock, not a timer's countdown: a pause inside a handler ends also where the
    // timers have stopped, and at once when the station shuts down.
    while (elapsed.elapsed() < pauseMs && !State().ShuttingDown) {
        // Events are pumped before and after each 5 ms sleep, so the clock and the shutdown flag
        // are checked about every 5 ms plus the time the handlers take.
        Wait::PumpEvents();
        Wait::PumpEvents();
        Wait::Sleep(5);
        Wait::PumpEvents();
        Wait::PumpEvents();
    }
}

QString WinToPC8(const QString& text)
{
    // The eight listed characters get their PC-8 codes, and any other character above "~" becomes
    // "~".
    return MapCharacters(text,
                         {{u'Ä', Code(142)}, {u'Å', Code(143)}, {u'Ö', Code(153)}, {u'ä', Code(132)},
                          {u'å', Code(134)}, {u'ö', Code(148)}, {u'°', Code(248)}, {u'³', Code(252)}},
                         [](QChar character) { return character.unicode() > u'~' ? QChar(u'~') : character; });
}

QString PC8ToWin(const QString& text)
{
    // Only the eight pairs are reversed; a "~" written by WinToPC8 stays "~".
    return MapCharacters(text, {{Code(142), u'Ä'}, {Code(143), u'Å'}, {Code(153), u'Ö'}, {Code(132), u'ä'},
                                {Code(134), u'å'}, {Code(148), u'ö'}, {Code(248), u'°'}, {Code(252), u'³'}});
}

QString Swedish7BitToWin(const QString& text)
{
    // In this 7-bit set the brackets, backslash, braces and bar stand for Swedish letters, so each
    // of them becomes its letter.
    return MapCharacters(text, {{u'[', u'Ä'}, {u']', u'Å'}, {u'\\', u'Ö'}, {u'{', u'ä'}, {u'}', u'å'}, {u'|', u'ö'}});
}

QString GsmToWin(const QString& text)
{
    // Unlisted codes pass unchanged: code 13 stays, while code 10 becomes a backslash.
    return MapCharacters(
        text, {{QChar(0), u'@'},    {QChar(1), u'£'},    {QChar(2), u'$'},    {QChar(3), u'¥'},    {QChar(4), u'è'},
               {QChar(5), u'é'},    {QChar(6), u'ù'},    {QChar(7), u'ì'},    {QChar(8), u'ò'},    {QChar(9), u'Ç'},
               {QChar(10), u'\\'},  {QChar(11), u'Ø'},   {QChar(12), u'ø'},   {QChar(14), u'Å'},   {QChar(15), u'å'},
               {QChar(17), u'_'},   {QChar(28), u'Æ'},   {QChar(29), u'æ'},   {QChar(30), u'ß'},   {QChar(31), u'É'},
               {QChar(64), u'¡'},   {QChar(91), u'Ä'},   {QChar(92), u'Ö'},   {QChar(93), u'Ñ'},   {QChar(94), u'Ü'},
               {QChar(95), u'§'},   {QChar(96), u'¿'},   {QChar(123), u'ä'},  {QChar(124), u'ö'},  {QChar(125), u'ñ'},
               {QChar(126), u'ü'},  {QChar(127), u'à'}});
}
