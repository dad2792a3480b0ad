/*
 * Prints one event as its own document when its translated priority and status are listed in the
 * [AlarmPagePrinter] settings. Each call reads the settings afresh, selects the printer, and sets
 * font and orientation. It then expands the Format template through EventTexts with the alarm date
 * and time formats and indents it. "[Font" directives in the page change the printer's font
 * between printed pieces, and EndDoc closes the document.
 */
#include "core/templates/PrintAlarmPage.h"

#include "core/templates/EventTexts.h"
#include "core/settings/ConfigValues.h"
#include "core/templates/PagePrinter.h"
#include "core/templates/TemplateScanner.h"
#include "core/settings/Settings.h"
#include "core/text/StringHelpers.h"
#include "core/events/cAlarm.h"
#include "platform/ValueConversion.h"

namespace {

const QString Section = QStringLiteral("AlarmPagePrinter");
const QString ListSeparator = QStringLiteral(",");
const QString FontDirective = QStringLiteral("[Font");

QString Setting(const QString& key, const QString& defaultValue)
{
    return ReadIni(Section, key, defaultValue);
}

// The list ends at its first empty item, so "1,,2" names priority 1 alone.
template <typename Matches>
bool ListNames(const QString& list, Matches matches)
{
    // An empty setting lists nothing, so with no PrioToPrint no event is printed.
    for (int index = 0;; ++index) {
        const QString item = GetField(list, index, ListSeparator);
        if (item.isEmpty())
            return false;
        if (matches(item))
            return true;
    }
}

bool IsToBePrinted(const cAlarm& alarm)
{
    // Priorities are compared as exact, case-sensitive text. Statuses go through Val before being
    // compared with the number.
    const bool prioListed = ListNames(Setting(QStringLiteral("PrioToPrint"), QString()),
                                      [&](const QString& item) { return item == alarm.m_TranslatedPrio; });
    // The status list is read only when the priority is listed.
    return prioListed && ListNames(Setting(QStringLiteral("StatusToPrint"), QString()), [&](const QString& item) {
               return Val(item) == alarm.m_Status;
           });
}

void SetPageFont(PagePrinter& printer)
{
    // Each event resets the font from the settings, so directives from the previous page do not
    // carry over on the shared printer.
    printer.SetFontName(Setting(QStringLiteral("FontName"), QStringLiteral("Courier New")));
    printer.SetFontBold(Val(Setting(QStringLiteral("FontBold"), QStringLiteral("0"))) != 0);
    printer.SetFontItalic(Val(Setting(QStringLiteral("FontItalic"), QStringLiteral("0"))) != 0);
    printer.SetFontSize(Val(Setting(QStringLiteral("FontSize"), QStringLiteral("10"))));
    printer.SetOrientation(CInt(Setting(QStringLiteral("Orientation"), QStringLiteral("1"))));
}

// Every line of the page starts with the margin; a negative margin adds none.
QString Indented(const QString& text, qint16 margin)
{
    if (margin <= 0)
        return text;
    // Only CR LF pairs start an indented line; a bare CR or LF inside the page is not followed by
    // the margin.
    const QString blanks(margin, u' ');
    return blanks + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\r\n") + blanks);
}

// An unknown key, or a blank between "[Font" and the key, changes nothing.
void ApplyFontDirective(PagePrinter& printer, const QString& directive)
{
    const QString separator = QStringLiteral(":");
    // "[FontSize:12]" leaves "Size:12", which gives key "SIZE" and value "12"; "[Font Size:12]"
    // gives " SIZE", which matches no key.
    const QString key = GetField(directive, 0, separator).toUpper();
    const QString value = GetField(directive, 1, separator);
    if (key == u"NAME")
        printer.SetFontName(value);
    else if (key == u"BOLD")
        printer.SetFontBold(Val(value) != 0);
    else if (key == u"ITALIC")
        printer.SetFontItalic(Val(value) != 0);
    else if (key == u"SIZE")
        printer.SetFontSize(TemplateScanner::FontSizeOf(value));
}

// A "[Font" without a later "]" is printed as text.
void PrintWithFontDirectives(PagePrinter& printer, QString text)
{
    // The search restarts at 0 because the text is cut after each directive. It ignores case, so
    // "[font" counts too.
    for (qsizetype at = text.indexOf(FontDirective, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(FontDirective, 0, Qt::CaseInsensitive)) {
        const qsizetype directiveStart = at + FontDirective.size();
        const qsizetype close = text.indexOf(u']', directiveStart);
        if (close < 0)
            break;
        // Text before the directive is printed in the old font: "A[FontBold:1]B" prints A plain
        // and B bold.
        printer.Print(text.left(at));
        ApplyFontDirective(printer, text.mid(directiveStart, close - directiveStart));
        text = text.mid(close + 1);
    }
    if (!text.isEmpty())
        printer.Print(text);
}

}  // namespace

void PrintAlarmPage(const cAlarm& Alarm)
{
    EventTexts texts(Alarm);
    PrintAlarmPage(Alarm, texts);
}

void PrintAlarmPage(const cAlarm& Alarm, EventTexts& texts)
{
    // Nothing is read or printed for an event that is not listed.
    if (!IsToBePrinted(Alarm))
        return;
    PagePrinter& printer = PagePrinter::Shared();
    const qint16 margin = CInt(Setting(QStringLiteral("Margin"), QStringLiteral("10")));
    const QString format = Setting(QStringLiteral("Format"), QString());
    const QString deviceName = Setting(QStringLiteral("DeviceName"), QString());
    if (!deviceName.isEmpty())
        printer.SelectPrinter(deviceName);
    SetPageFont(printer);
    // Going through EventTexts lets other outputs of the event reuse the same expansion.
    const QString page = texts.Of(format, Config().AlarmDateFormat, Config().AlarmTimeFormat);
    PrintWithFontDirectives(printer, Indented(page, margin));
    // Each event ends its own document; the PDF path returned is not used.
    printer.EndDoc();
}
