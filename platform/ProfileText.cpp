/*
 * Reads and rewrites INI text without disturbing lines it does not change. LineScanner walks the
 * text once, cutting it at each LF and sorting every line into a section header, a key line or
 * anything else, with names and values held as trimmed views into the text it was given, so that
 * text must outlive the lines. Lookup scans only until the first matching section ends. Edit
 * collects all lines, finds each section of the name, and builds its result by dropping character
 * ranges or splicing one line in, so every other character, comments and line endings included, is
 * copied as it stood.
 */
#include "platform/ProfileText.h"

#include <QList>

namespace {

const QString NewLine = QStringLiteral("\r\n");

bool IsBlank(QChar c)
{
    // CR counts as a blank, so a CR that is not directly before an LF is trimmed off the end of a
    // name or value.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Only ASCII blanks: a no-break space (0xA0) belongs to the value.
QStringView Trimmed(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && IsBlank(text[from]))
        ++from;
    while (to > from && IsBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

bool SameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Quotes go only when the first and last characters are the same quote character, so a single
// quote at one end and a double quote at the other stays as it is, and so does a lone quote.
QStringView Unquoted(QStringView value)
{
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\''))
        return value.sliced(1, value.size() - 2);
    return value;
}

enum class Kind { Other, Header, Key };

struct Line {
    qsizetype begin = 0;
    qsizetype end = 0;   // end of the content, before CR LF or LF
    qsizetype next = 0;  // start of the next line
    Kind kind = Kind::Other;
    QStringView name;
    QStringView value;
};

// One pass over the text, one line per call; CR LF and LF both end a line.
class LineScanner {
public:
    explicit LineScanner(QStringView text) : m_text(text) {}

    bool Next(Line& line)
    {
        if (m_pos >= m_text.size())
            return false;
        line.begin = m_pos;
        // For the text a, CR, LF, b the first line has begin 0, end 1 and next 3, and the second
        // has begin 3 with end and next both 4. A last line with no line end has end equal to
        // next, which Edit uses to tell that a line end must come before anything it appends.
        qsizetype lf = m_text.indexOf(u'\n', m_pos);
        if (lf < 0) {
            line.end = line.next = m_text.size();
        } else {
            line.next = lf + 1;
            line.end = (lf > m_pos && m_text[lf - 1] == u'\r') ? lf - 1 : lf;
        }
        m_pos = line.next;
        Classify(line);
        return true;
    }

private:
    void Classify(Line& line) const
    {
        line.kind = Kind::Other;
        const QStringView content = Trimmed(m_text.sliced(line.begin, line.end - line.begin));
        // A header needs a ']' somewhere after the '['. Anything after the ']' is ignored, and
        // "[]" gives an empty name. A '[' line with no ']' can still be a key line if it holds
        // '='.
        if (content.startsWith(u'[')) {
            const qsizetype close = content.indexOf(u']');
            if (close > 0) {
                line.kind = Kind::Header;
                line.name = Trimmed(content.sliced(1, close - 1));
                return;
            }
        }
        if (content.startsWith(u';'))
            return;
        // The name ends at the first '=', so a value may hold more '=' characters, and "=x" is a
        // key line with an empty name.
        const qsizetype equals = content.indexOf(u'=');
        if (equals < 0)
            return;
        line.kind = Kind::Key;
        line.name = Trimmed(content.first(equals));
        line.value = Trimmed(content.sliced(equals + 1));
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

QList<Line> AllLines(QStringView text)
{
    QList<Line> lines;
    LineScanner scanner(text);
    Line line;
    while (scanner.Next(line))
        lines.append(line);
    return lines;
}

bool IsBlankLine(QStringView text, const Line& line)
{
    return Trimmed(text.sliced(line.begin, line.end - line.begin)).isEmpty();
}

// Lines [first, last) of one section: its header and what follows up to the next header.
struct Section {
    qsizetype first = -1;
    qsizetype last = -1;
};

QList<Section> SectionsNamed(const QList<Line>& lines, QStringView name)
{
    // Each section found ends at the next header of any name, and the last one ends at the line
    // count. With headers [A] at 0, [B] at 3 and [A] at 5 of 7 lines, asking for A gives {0, 3}
    // and {5, 7}.
    QList<Section> found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Kind::Header)
            continue;
        if (!found.isEmpty() && found.back().last < 0)
            found.back().last = i;
        if (SameName(lines[i].name, name))
            found.append({i, -1});
    }
    if (!found.isEmpty() && found.back().last < 0)
        found.back().last = lines.size();
    return found;
}

// The text without the given line ranges [from, to) of character positions, in order.
QString WithoutRanges(QStringView text, const QList<std::pair<qsizetype, qsizetype>>& ranges)
{
    // The ranges must be ascending and must not overlap, since kept only moves forward.
    QString out;
    out.reserve(text.size());
    qsizetype kept = 0;
    for (const auto& [from, to] : ranges) {
        out += text.sliced(kept, from - kept);
        kept = to;
    }
    out += text.sliced(kept);
    return out;
}

QString WithInsert(QStringView text, qsizetype from, qsizetype to, const QString& insert)
{
    QString out;
    out.reserve(text.size() + insert.size());
    out += text.first(from);
    out += insert;
    out += text.sliced(to);
    return out;
}

}  // namespace

namespace ProfileText {

std::optional<QString> Lookup(QStringView text, QStringView section, QStringView key)
{
    section = Trimmed(section);
    key = Trimmed(key);
    LineScanner scanner(text);
    Line line;
    bool inSection = false;
    while (scanner.Next(line)) {
        if (line.kind == Kind::Header) {
            // Any header after the matching section ends the search, so a later section of the
            // same name is never read, and the first key line wins.
            if (inSection)
                return std::nullopt;
            inSection = SameName(line.name, section);
        } else if (inSection && line.kind == Kind::Key && SameName(line.name, key)) {
            return ValueRead(line.value);
        }
    }
    return std::nullopt;
}

QString ValueRead(QStringView written)
{
    return Unquoted(Trimmed(written)).toString();
}

QString Edit(QStringView text, const QString& section, const QString& key, const QString& value)
{
    const QStringView sectionName = Trimmed(section);
    const QList<Line> lines = AllLines(text);
    const QList<Section> sections = SectionsNamed(lines, sectionName);
    QList<std::pair<qsizetype, qsizetype>> removed;

    if (key.isNull()) {
        // Each section is removed from its header to the start of the next header, or to the end
        // of the text, with its blank lines and comments.
        for (const Section& s : sections)
            removed.append({lines[s.first].begin, s.last < lines.size() ? lines[s.last].begin : text.size()});
        return WithoutRanges(text, removed);
    }

    const QStringView keyName = Trimmed(key);
    qsizetype keyLine = -1;
    if (!sections.isEmpty()) {
        // Only the first section of the name is searched. Every line of the key in it is marked
        // for removal, line end included.
        for (qsizetype i = sections.front().first + 1; i < sections.front().last; ++i) {
            if (lines[i].kind != Kind::Key || !SameName(lines[i].name, keyName))
                continue;
            if (keyLine < 0)
                keyLine = i;
            removed.append({lines[i].begin, lines[i].next});
        }
    }

    if (value.isNull()) {
        // Every line of the key goes, so a repeated one cannot surface as its value.
        return WithoutRanges(text, removed);
    }

    // The name is written as trimmed from the argument, not as spelled in the file, and the value
    // is written without quotes.
    QString pair = keyName.toString() + u'=' + value;
    // A line break inside a value would turn its rest into lines of its own.
    pair.replace(u'\r', u' ');
    pair.replace(u'\n', u' ');

    // Only the content of the first key line is replaced, and its line end is kept. The other
    // lines of the key stay where they are.
    if (keyLine >= 0)
        return WithInsert(text, lines[keyLine].begin, lines[keyLine].end, pair);

    if (!sections.isEmpty()) {
        // The new line goes after the section's last non-blank line, so blank lines before the
        // next header stay below it. If that last line has no line end, CR LF is added first.
        qsizetype lastFilled = sections.front().first;
        for (qsizetype i = lastFilled + 1; i < sections.front().last; ++i) {
            if (!IsBlankLine(text, lines[i]))
                lastFilled = i;
        }
        const Line& after = lines[lastFilled];
        const QString insert = (after.next == after.end ? NewLine : QString()) + pair + NewLine;
        return WithInsert(text, after.next, after.next, insert);
    }

    // A new section is appended. "a=1" becomes a=1, CR LF, then a blank line, then "[S]" and
    // "k=v", each ended by CR LF. Empty text gives just those last two lines.
    QString out = text.toString();
    if (!lines.isEmpty()) {
        if (lines.back().next == lines.back().end)
            out += NewLine;
        if (!IsBlankLine(text, lines.back()))
            out += NewLine;
    }
    out += u'[' + sectionName.toString() + u']' + NewLine + pair + NewLine;
    return out;
}

}  // namespace ProfileText
