/*
 * Splits the SIA text of one RSM-02 telegram into deferred alarm entries. Parse cuts the text at
 * each '#' into account sections and hands each one to a SectionParser. The parser consumes a
 * Section from the front, one block at a time: either an ASCII block, or an event block made of
 * qualifier, modifiers and event code. Every block taken and every section adds to the shared
 * Result's blockCount, which also bounds the loops. RemoveControlCharacters is a separate step
 * that Parse does not call.
 */
#include "ports/decoders/Rsm02SiaText.h"

#include "ports/decoders/CountCharacterClasses.h"

#include "core/text/StringHelpers.h"

#include <QStringView>

namespace {

// Code points 0 to 30.
bool IsControl(QChar c)
{
    return c.unicode() < 31;
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// One account section being consumed from the front.
class Section {
public:
    explicit Section(QString text)
        : m_text(std::move(text))
    {
    }

    bool IsEmpty() const { return m_at >= m_text.size(); }
    QStringView Rest() const { return QStringView(m_text).sliced(m_at); }
    // Past the end this yields a null QChar, so lookahead such as At(2) needs no size check.
    QChar At(qsizetype offset) const { return m_at + offset < m_text.size() ? m_text.at(m_at + offset) : QChar(); }
    void Skip(qsizetype count) { m_at = qMin(m_at + count, m_text.size()); }

    void SkipSeparators()
    {
        while (!IsEmpty() && (At(0) == u'/' || At(0) == u'_'))
            ++m_at;
    }

    // The leading characters that pass, up to max of them, taken off the front.
    template <typename Predicate> QString Take(Predicate passes, qsizetype max = -1)
    {
        const qsizetype from = m_at;
        while (!IsEmpty() && (max < 0 || m_at - from < max) && passes(At(0)))
            ++m_at;
        return m_text.mid(from, m_at - from);
    }

    // The rest, converted from PC-8, replaces the section.
    void ConvertRestFromPC8()
    {
        // Only the part not yet consumed is converted, and positions restart at 0 in the new text.
        m_text = PC8ToWin(Rest().toString());
        m_at = 0;
    }

private:
    QString m_text;
    qsizetype m_at = 0;
};

// "AT01", "AB/..." and a two-character block are event codes, not ASCII text.
bool IsAsciiBlock(const Section& section)
{
    if (section.At(0) != u'A')
        return false;
    int lower = 0;
    int upper = 0;
    int digits = 0;
    CountCharacterClasses(section.Rest(), lower, upper, digits);
    const bool eventCode
        = section.Rest().size() == 2 || (upper == 2 && (section.At(2) == u'/' || IsDigit(section.At(2))));
    return !eventCode;
}

class SectionParser {
public:
    SectionParser(const AlarmEntryArguments& common, QString account, Rsm02SiaText::Result& result)
        : m_common(common)
        , m_account(std::move(account))
        , m_result(result)
    {
    }

    // One block; false when the section has ended. A block that consumes nothing
    // would repeat itself until the limit, so the counter goes there at once.
    bool ParseBlock(Section& section)
    {
        const qsizetype before = section.Rest().size();
        const bool goesOn = ParseOneBlock(section);
        if (goesOn && section.Rest().size() == before)
            m_result.blockCount = Rsm02SiaText::BlockLimit;
        return goesOn;
    }

private:
    bool ParseOneBlock(Section& section)
    {
        section.SkipSeparators();
        if (section.IsEmpty())
            return false;
        // An ASCII block's text runs only to the next '/', since '_' does not end it. Its event
        // carries the code "A" plus the text, and no modifier.
        if (IsAsciiBlock(section)) {
            section.Skip(1);
            // The whole rest of the section is converted, not just this block, so later blocks are
            // read in the converted text.
            section.ConvertRestFromPC8();
            const QString text = section.Take([](QChar c) { return c != u'/'; });
            section.Skip(1);
            Defer(QStringLiteral("A") + text, QString(), text);
            section.SkipSeparators();
            // Returns without counting the ASCII block. When more follows, the same call goes on
            // to parse an event block behind it.
            if (section.IsEmpty())
                return false;
        }
        const QChar qualifier = TakeQualifier(section);
        section.SkipSeparators();
        const QString modifiers = TakeModifiers(section);
        TakeEventCode(section, qualifier, modifiers);
        ++m_result.blockCount;
        return true;
    }

    static QChar TakeQualifier(Section& section)
    {
        static const QString qualifiers = QStringLiteral("0123456789CENOP@?#&AXLVvI");
        int lower = 0;
        int upper = 0;
        int digits = 0;
        CountCharacterClasses(section.Rest(), lower, upper, digits);
        const int run = lower + upper + digits;
        // An even run is a modifier or an event code of its own: no qualifier in
        // front.
        if (run > 0 && run % 2 == 0)
            return u'O';
        // With an odd run or no run, a listed first character is taken as the qualifier. Otherwise
        // 'O' is used and nothing is consumed.
        if (!section.IsEmpty() && qualifiers.contains(section.At(0))) {
            const QChar qualifier = section.At(0);
            section.Skip(1);
            return qualifier;
        }
        return u'O';
    }

    static QString TakeModifiers(Section& section)
    {
        QStringList modifiers;
        int lower = 0;
        int upper = 0;
        int digits = 0;
        CountCharacterClasses(section.Rest(), lower, upper, digits);
        // Modifiers are lower-case pairs, taken while the count of lower-case letters is positive
        // and even.
        while (lower > 0 && lower % 2 == 0) {
            // From "ti12:30/BA001" this takes "ti" and then "12:30", giving "ti12:30"; several
            // modifiers are joined with ','.
            QString modifier = section.Take([](QChar) { return true; }, 2);
            const QString value = section.Take([](QChar c) { return IsDigit(c) || c == u'-' || c == u':'; });
            modifier += value;
            section.SkipSeparators();
            modifiers.append(modifier);
            // Letters straight after letters are the same run; counting it again
            // would make a long run quadratic.
            if (value.isEmpty() && lower > 2)
                lower -= 2;
            else
                CountCharacterClasses(section.Rest(), lower, upper, digits);
        }
        return modifiers.join(u',');
    }

    void TakeEventCode(Section& section, QChar qualifier, const QString& modifiers)
    {
        int lower = 0;
        int upper = 0;
        int digits = 0;
        CountCharacterClasses(section.Rest(), lower, upper, digits);
        // Without a positive, even count of capitals, nothing is taken and no event is deferred.
        if (upper == 0 || upper % 2 != 0)
            return;
        QString code = section.Take([](QChar) { return true; }, 2);
        code += section.Take([](QChar c) { return IsDigit(c) || (c >= u'A' && c <= u'F'); });
        QString value;
        QString unit;
        if (section.At(0) == u'*') {
            section.Skip(1);
            // Up to six value characters, then the two-character unit: "*21.5XY" gives value
            // "21.5" and unit "XY".
            value = section.Take([](QChar c) { return IsDigit(c) || c == u',' || c == u'-' || c == u'.'; }, 6);
            unit = section.Take([](QChar) { return true; }, 2);
        }
        QString siaModifier = modifiers;
        // With no modifiers the value stands alone and the unit is dropped. With "ri01", the
        // example gives "ri01/21.5XY".
        if (!value.isEmpty())
            siaModifier = modifiers.isEmpty() ? value : modifiers + u'/' + value + unit;
        // The qualifier leads the code: 'O' + "BA001" gives "OBA001".
        Defer(QString(qualifier) + code, siaModifier, QString());
        section.SkipSeparators();
    }

    void Defer(const QString& code, const QString& siaModifier, const QString& asciiText)
    {
        AlarmEntryArguments call = m_common;
        call.DefaultAlarmCode = code;
        call.ObjectID = m_account;
        call.SIAModifier = siaModifier;
        cTemporaryAppendObject event;
        event.CreateTemporaryAppendObject(call);
        event.m_SIAASCIIBlockText = asciiText;
        m_result.events.append(event);
    }

    const AlarmEntryArguments& m_common;
    QString m_account;
    Rsm02SiaText::Result& m_result;
};

}  // namespace

QString Rsm02SiaText::RemoveControlCharacters(const QString& text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The check looks at the original text. A control character at position 0, or right after
        // '\\' or '/', is dropped. In a leading pair of control characters only the first is
        // dropped, because the second follows a control character.
        if (IsControl(c) && (i == 0 || text.at(i - 1) == u'\\' || text.at(i - 1) == u'/'))
            continue;
        cleaned += c;
    }
    return cleaned;
}

Rsm02SiaText::Result Rsm02SiaText::Parse(const QString& text, const AlarmEntryArguments& common)
{
    Result result;
    // Anything before the first '#' is ignored. With no '#' at all, the result is empty and
    // blockCount stays 0.
    qsizetype at = text.indexOf(u'#');
    while (at >= 0 && result.blockCount < BlockLimit) {
        const qsizetype next = text.indexOf(u'#', at + 1);
        QString sectionText = text.mid(at + 1, next < 0 ? -1 : next - at - 1);
        // From here on, backslashes count as block separators.
        sectionText.replace(u'\\', u'/');
        at = next;

        Section section(sectionText);
        // Up to six leading digits, zero-padded on the left: "#12/..." gives account "000012", and
        // no digits give "000000".
        const QString account = section.Take(IsDigit, 6).rightJustified(6, u'0');
        SectionParser parser(common, account, result);
        while (!section.IsEmpty() && result.blockCount < BlockLimit) {
            if (!parser.ParseBlock(section))
                break;
        }
        // Each section adds one, even after the limit was reached. A section that ran into the
        // limit leaves blockCount at 51, which is above DecodeErrorAbove.
        ++result.blockCount;
    }
    return result;
}
