/*
 * Formats a DateValue with a pattern of letter codes. Parsed first maps named formats through
 * NamedFormatPattern. Tokenize then splits the pattern into tokens, and MarkMinutes turns some
 * month tokens into minutes; the result is cached per thread by pattern text. FormatDate renders
 * each token through TokenText with the moment's date and time and the system locale's forms.
 * SystemForms rebuilds those forms whenever the system locale changes. Any AM/PM token in a
 * pattern makes every hour in it 12-hour.
 */
#include "platform/DateFormat.h"

#include <QHash>
#include <QLocale>
#include <tuple>
#include <vector>

namespace {

// One piece of a parsed pattern; count is the letter run's length for letter kinds and 0 for the
// others.
struct Token {
    enum Kind {
        Literal,
        DateSeparator,
        TimeSeparator,
        Day,         // 1-2 number, 3-4 name, 5 short date, 6 long date
        Weekday,     // w
        WeekOfYear,  // ww
        Month,       // 1-2 number, 3-4 name
        Minute,
        Quarter,
        Year,        // 1 day of the year, 2 two digits, 4 four digits
        Hour,
        Second,
        LongTime,    // ttttt
        GeneralDate, // c
        AmPm,        // AM/PM, A/P as written
        LocaleAmPm,  // AMPM
    };
    Kind kind = Literal;
    int count = 0;
    QString text;   // Literal: the text; AmPm: the morning mark
    QString after;  // AmPm: the afternoon mark
};

// What the system locale decides. The C locale keeps ISO dates and 24-hour times and
// leaves "/" and ":" as they are.
struct LocaleForms {
    QLocale locale;
    QString shortDate;
    QString longDate;
    QString longTime;
    QString dateSeparator;
    QString timeSeparator;
};

// Qt's long time format carries the time zone ("t"), which a wall-clock value has not.
QString WithoutTimeZone(const QString& format)
{
    QString result;
    bool quoted = false;
    // Quote marks toggle the quoted state and are kept; only an unquoted t is dropped, so
    // "HH:mm:ss t" becomes "HH:mm:ss" after trimming.
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    return result.trimmed();
}

// The characters between the first and the second field of a locale format ("." of "dd.MM.yy").
QString SeparatorAfterFirstField(const QString& format, const QString& fallback)
{
    // Example: "dd.MM.yy" skips "dd" and takes "." up to "M". A format that starts with a
    // non-letter, has an empty separator, or quotes the separator gives the fallback.
    qsizetype pos = 0;
    while (pos < format.size() && format.at(pos).isLetter())
        ++pos;
    const qsizetype start = pos;
    while (pos < format.size() && !format.at(pos).isLetter())
        ++pos;
    const QString separator = format.mid(start, pos - start);
    if (start == 0 || separator.isEmpty() || separator.contains(u'\''))
        return fallback;
    return separator;
}

LocaleForms MakeLocaleForms(const QLocale& locale)
{
    LocaleForms forms;
    forms.locale = locale;
    forms.longDate = locale.dateFormat(QLocale::LongFormat);
    // The long date comes from the locale even for C; only the short date, the time and the
    // separators are fixed there.
    if (locale.language() == QLocale::C) {
        forms.shortDate = QStringLiteral("yyyy-MM-dd");
        forms.longTime = QStringLiteral("HH:mm:ss");
        forms.dateSeparator = QStringLiteral("/");
        forms.timeSeparator = QStringLiteral(":");
    } else {
        forms.shortDate = locale.dateFormat(QLocale::ShortFormat);
        forms.longTime = WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
        forms.dateSeparator = SeparatorAfterFirstField(forms.shortDate, QStringLiteral("/"));
        forms.timeSeparator = SeparatorAfterFirstField(forms.longTime, QStringLiteral(":"));
    }
    return forms;
}

const LocaleForms& SystemForms()
{
    // Built once per thread, then compared with the system locale on each call and rebuilt when it
    // differs, so a locale change takes effect at the next format.
    thread_local LocaleForms forms = MakeLocaleForms(QLocale::system());
    const QLocale system = QLocale::system();
    if (forms.locale != system)
        forms = MakeLocaleForms(system);
    return forms;
}

bool StartsWith(const QString& pattern, qsizetype pos, QLatin1StringView what)
{
    // Case-insensitive, so "AM/PM", "am/pm" and "Am/Pm" all match.
    return QStringView(pattern).mid(pos).startsWith(what, Qt::CaseInsensitive);
}

void AddLiteral(std::vector<Token>& tokens, const QString& text)
{
    // Adjacent literals merge, so "at" (two unknown letter runs) becomes one token.
    if (!tokens.empty() && tokens.back().kind == Token::Literal)
        tokens.back().text += text;
    else
        tokens.push_back({Token::Literal, 0, text, {}});
}

// A run of one pattern letter splits greedily into the longest lengths the letter knows
// ("yyy" is "yy" and "y").
void AddLetterRun(std::vector<Token>& tokens, Token::Kind kind, int run, std::initializer_list<int> lengths)
{
    // The lengths are listed longest first and the first that fits is taken. Example: a run of
    // seven d gives a 6 and a 1. For w the lengths are 2 and 1, and a length-2 piece becomes
    // WeekOfYear, so "www" is ww then w.
    while (run > 0) {
        for (const int length : lengths) {
            if (length <= run) {
                Token::Kind tokenKind = kind;
                if (kind == Token::Weekday && length == 2)
                    tokenKind = Token::WeekOfYear;
                tokens.push_back({tokenKind, length, {}, {}});
                run -= length;
                break;
            }
        }
    }
}

bool IsLiteralLike(const Token& token)
{
    return token.kind == Token::Literal || token.kind == Token::DateSeparator
           || token.kind == Token::TimeSeparator;
}

// "m" and "mm" are minutes right after an hour or right before seconds.
void MarkMinutes(std::vector<Token>& tokens)
{
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Only numeric month runs (one or two letters) qualify. Literals and separators in between
        // are skipped, so "h:m" and "m:ss" give minutes, while "mm/dd" stays a month.
        if (tokens[i].kind != Token::Month || tokens[i].count > 2)
            continue;
        size_t before = i;
        while (before > 0 && IsLiteralLike(tokens[before - 1]))
            --before;
        size_t after = i + 1;
        while (after < tokens.size() && IsLiteralLike(tokens[after]))
            ++after;
        const bool afterHour = before > 0 && tokens[before - 1].kind == Token::Hour;
        const bool beforeSecond = after < tokens.size() && tokens[after].kind == Token::Second;
        if (afterHour || beforeSecond)
            tokens[i].kind = Token::Minute;
    }
}

std::vector<Token> Tokenize(const QString& pattern)
{
    std::vector<Token> tokens;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const QChar c = pattern.at(pos);
        const char16_t lower = c.toLower().unicode();
        if (c == u'"') {
            // An unclosed quote takes the rest of the pattern as literal text; pos then passes the
            // end and ends the loop.
            const qsizetype close = pattern.indexOf(u'"', pos + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            AddLiteral(tokens, pattern.mid(pos + 1, end - pos - 1));
            pos = end + 1;
            continue;
        }
        // A backslash makes the next character literal; a backslash at the end adds nothing.
        if (c == u'\\') {
            if (pos + 1 < pattern.size())
                AddLiteral(tokens, pattern.mid(pos + 1, 1));
            pos += 2;
            continue;
        }
        if (c == u'/' || c == u':') {
            tokens.push_back({c == u'/' ? Token::DateSeparator : Token::TimeSeparator, 0, {}, {}});
            ++pos;
            continue;
        }
        // The marks keep the pattern's case: "am/pm" gives "am" and "pm", and "AM/PM" gives "AM"
        // and "PM"; "a/p" works the same with one letter.
        if (lower == u'a' && StartsWith(pattern, pos, QLatin1StringView("am/pm"))) {
            tokens.push_back({Token::AmPm, 0, pattern.mid(pos, 2), pattern.mid(pos + 3, 2)});
            pos += 5;
            continue;
        }
        if (lower == u'a' && StartsWith(pattern, pos, QLatin1StringView("a/p"))) {
            tokens.push_back({Token::AmPm, 0, pattern.mid(pos, 1), pattern.mid(pos + 2, 1)});
            pos += 3;
            continue;
        }
        if (lower == u'a' && StartsWith(pattern, pos, QLatin1StringView("ampm"))) {
            tokens.push_back({Token::LocaleAmPm, 0, {}, {}});
            pos += 4;
            continue;
        }
        // Fewer than five t fall through to the letter run and become literal text.
        if (lower == u't' && StartsWith(pattern, pos, QLatin1StringView("ttttt"))) {
            tokens.push_back({Token::LongTime, 0, {}, {}});
            pos += 5;
            continue;
        }
        if (lower == u'c') {
            tokens.push_back({Token::GeneralDate, 0, {}, {}});
            ++pos;
            continue;
        }
        // The run counts the same letter in either case, so "Dd" is a run of two.
        int run = 0;
        while (pos + run < pattern.size() && pattern.at(pos + run).toLower() == lower)
            ++run;
        switch (lower) {
        case u'd': AddLetterRun(tokens, Token::Day, run, {6, 5, 4, 3, 2, 1}); break;
        case u'm': AddLetterRun(tokens, Token::Month, run, {4, 3, 2, 1}); break;
        case u'y': AddLetterRun(tokens, Token::Year, run, {4, 2, 1}); break;
        case u'h': AddLetterRun(tokens, Token::Hour, run, {2, 1}); break;
        case u'n': AddLetterRun(tokens, Token::Minute, run, {2, 1}); break;
        case u's': AddLetterRun(tokens, Token::Second, run, {2, 1}); break;
        case u'w': AddLetterRun(tokens, Token::Weekday, run, {2, 1}); break;
        case u'q': AddLetterRun(tokens, Token::Quarter, run, {1}); break;
        // Any other letter or character stays as written.
        default: AddLiteral(tokens, pattern.mid(pos, run)); break;
        }
        pos += run;
    }
    MarkMinutes(tokens);
    return tokens;
}

struct Moment {
    QDate date;
    QTime time;
    bool dateIsZero = false;
    bool timeIsZero = false;
};

QString Number(int value, int width)
{
    // Pads to width but never cuts: Number(5, 2) is "05" and Number(123, 2) is "123".
    return QString::number(value).rightJustified(width, u'0');
}

// Week 1 holds 1 January, weeks start on Sunday.
int WeekOfYear(const QDate& date)
{
    // dayOfWeek gives Monday 1 to Sunday 7, and % 7 + 1 turns that into Sunday 1 to Saturday 7.
    // Example: 1 January on a Wednesday gives 4, so 4 January (Saturday) is week (4 + 4 - 2) / 7 +
    // 1 = 1, and 5 January (Sunday) is week 2.
    const int firstWeekday = QDate(date.year(), 1, 1).dayOfWeek() % 7 + 1;
    return (date.dayOfYear() + firstWeekday - 2) / 7 + 1;
}

QString GeneralDateText(const Moment& moment, const LocaleForms& forms)
{
    const QString date = forms.locale.toString(moment.date, forms.shortDate);
    const QString time = forms.locale.toString(moment.time, forms.longTime);
    // A zero date part shows only the time, and a zero time part only the date; when both are
    // zero, the time is shown.
    if (moment.dateIsZero)
        return time;
    if (moment.timeIsZero)
        return date;
    return date + u' ' + time;
}

QString TokenText(const Token& token, const Moment& moment, bool twelveHour, const LocaleForms& forms)
{
    const QDate& date = moment.date;
    const QTime& time = moment.time;
    switch (token.kind) {
    case Token::Literal: return token.text;
    case Token::DateSeparator: return forms.dateSeparator;
    case Token::TimeSeparator: return forms.timeSeparator;
    case Token::Day:
        switch (token.count) {
        case 1:
        case 2: return Number(date.day(), token.count);
        case 3: return forms.locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
        case 4: return forms.locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
        case 5: return forms.locale.toString(date, forms.shortDate);
        default: return forms.locale.toString(date, forms.longDate);
        }
    // Sunday is 1 and Saturday 7, as in WeekOfYear.
    case Token::Weekday: return QString::number(date.dayOfWeek() % 7 + 1);
    case Token::WeekOfYear: return QString::number(WeekOfYear(date));
    case Token::Month:
        if (token.count <= 2)
            return Number(date.month(), token.count);
        return forms.locale.monthName(date.month(), token.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
    case Token::Minute: return Number(time.minute(), token.count);
    case Token::Quarter: return QString::number((date.month() - 1) / 3 + 1);
    case Token::Year:
        // Year counts are only 1, 2 or 4, as AddLetterRun splits them, and "y" is the day of the
        // year.
        if (token.count == 1)
            return QString::number(date.dayOfYear());
        if (token.count == 2)
            return Number(date.year() % 100, 2);
        return QString::number(date.year());
    case Token::Hour: {
        int hour = time.hour();
        // 12-hour hours run 12, 1, ..., 11: hour 0 gives 12 and hour 13 gives 1.
        if (twelveHour)
            hour = hour % 12 == 0 ? 12 : hour % 12;
        return Number(hour, token.count);
    }
    case Token::Second: return Number(time.second(), token.count);
    case Token::LongTime: return forms.locale.toString(time, forms.longTime);
    case Token::GeneralDate: return GeneralDateText(moment, forms);
    // Hours 0 to 11 take the morning mark, and 12 to 23 the afternoon one.
    case Token::AmPm: return time.hour() < 12 ? token.text : token.after;
    case Token::LocaleAmPm: return time.hour() < 12 ? forms.locale.amText() : forms.locale.pmText();
    }
    return {};
}

// The named formats are written as the patterns they stand for.
QString NamedFormatPattern(const QString& pattern)
{
    static const std::pair<QLatin1StringView, QLatin1StringView> named[] = {
        {QLatin1StringView("General Date"), QLatin1StringView("c")},
        {QLatin1StringView("Long Date"), QLatin1StringView("dddddd")},
        {QLatin1StringView("Medium Date"), QLatin1StringView("dd-mmm-yy")},
        {QLatin1StringView("Short Date"), QLatin1StringView("ddddd")},
        {QLatin1StringView("Long Time"), QLatin1StringView("ttttt")},
        {QLatin1StringView("Medium Time"), QLatin1StringView("hh:nn AMPM")},
        {QLatin1StringView("Short Time"), QLatin1StringView("hh:nn")},
    };
    // An empty pattern formats as the general date.
    if (pattern.isEmpty())
        return QStringLiteral("c");
    for (const auto& [name, equivalent] : named) {
        // A name matches only the whole pattern, in any case; "Short Date x" stays a pattern.
        if (pattern.compare(name, Qt::CaseInsensitive) == 0)
            return equivalent;
    }
    return pattern;
}

struct Pattern {
    std::vector<Token> tokens;
    bool twelveHour = false;
};

// A list or a template formats many dates with the same few patterns; each is read once.
const Pattern& Parsed(const QString& pattern)
{
    constexpr qsizetype MaxRemembered = 64;
    thread_local QHash<QString, Pattern> remembered;
    const auto found = remembered.constFind(pattern);
    if (found != remembered.constEnd())
        return *found;
    // When the cache is full, all of it is dropped before the new entry goes in. A returned
    // reference lasts only until a later call on the same thread adds a pattern.
    if (remembered.size() >= MaxRemembered)
        remembered.clear();
    Pattern parsed;
    parsed.tokens = Tokenize(NamedFormatPattern(pattern));
    for (const Token& token : parsed.tokens)
        parsed.twelveHour = parsed.twelveHour || token.kind == Token::AmPm || token.kind == Token::LocaleAmPm;
    return *remembered.insert(pattern, std::move(parsed));
}

}  // namespace

QString FormatDate(const DateValue& date, const QString& pattern)
{
    Moment moment;
    std::tie(moment.date, moment.time) = date.CalendarParts();
    // An invalid calendar date gives an empty text.
    if (!moment.date.isValid())
        return {};
    // These flags only change what the general date format shows.
    moment.dateIsZero = date.DatePart().IsZero();
    moment.timeIsZero = date.TimePart().IsZero();

    const Pattern& parsed = Parsed(pattern);
    const std::vector<Token>& tokens = parsed.tokens;
    const bool twelveHour = parsed.twelveHour;

    const LocaleForms& forms = SystemForms();
    QString text;
    for (const Token& token : tokens)
        text += TokenText(token, moment, twelveHour, forms);
    return text;
}
