/*
 * Prints the rows of an alarm list as one document on the shared page printer. The page starts
 * with top-margin lines and the title at double font size, followed by the bold heading made once
 * in heading mode. Each row's event is looked up by key and filtered by selection and period, then
 * printed as one template line. When less than two text heights remain, a new page with top margin
 * and heading comes before the next row.
 */
#include "core/templates/PrintEventList.h"

#include "core/events/FindAlarmByKey.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/templates/AlarmTemplate.h"
#include "core/templates/PagePrinter.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"

namespace {

const QString PrintLineEnd = QStringLiteral("\r\n");
const QString ShortDate = QStringLiteral("Short Date");
const QString LongTime = QStringLiteral("Long Time");

void EmptyLines(PagePrinter& printer, qint16 count)
{
    for (int line = 0; line < count; ++line)
        printer.Print(PrintLineEnd);
}

QString DateAndTime(const DateValue& value)
{
    // "Short Date" and "Long Time" are named formats handed to FormatDate.
    return FormatDate(value, ShortDate) + u' ' + FormatDate(value, LongTime);
}

QString TitleLine(const QString& title, bool periodMode, const DateValue& from, const DateValue& to)
{
    if (periodMode)
        return title + QStringLiteral(" (") + DateAndTime(from) + QStringLiteral(" - ") + DateAndTime(to) + u')';
    // Without a period the title carries the current date and time.
    return title + QStringLiteral(" - ") + DateAndTime(Clock::Now());
}

bool IsPrinted(const PrintedListRow& row, const cAlarm& alarm, bool selectedOnly, bool periodMode,
               const DateValue& from, const DateValue& to)
{
    if (selectedOnly && !row.selected)
        return false;
    // Both ends of the period are included.
    if (periodMode && (alarm.m_ArrivedTime < from || alarm.m_ArrivedTime > to))
        return false;
    return true;
}

}  // namespace

QString PrintListRows(const QString& title, const QList<PrintedListRow>& rows, bool selectedOnly, bool periodMode,
                      const DateValue& from, const DateValue& to)
{
    PagePrinter& printer = PagePrinter::Shared();
    const ConfigValues& config = Config();
    // A negative left margin gives no blanks.
    const QString margin(std::max<qint16>(config.LeftMargin, 0), u' ');
    const QString heading = FormatAlarmTemplate(config.DumpPrinterFormat, config.PrinterDateFormat,
                                                config.PrinterTimeFormat, nullptr, true);
    auto printHeading = [&] {
        printer.SetFontBold(true);
        printer.Print(margin + heading + PrintLineEnd);
        printer.Print(PrintLineEnd);
        printer.SetFontBold(false);
    };

    EmptyLines(printer, config.TopMargin);
    // The size is saved so the title alone is doubled. The margin printed before it stays at
    // normal size, but the line moves down by the doubled spacing.
    const double size = printer.Font().pointSizeF();
    printer.Print(margin);
    printer.SetFontSize(2 * size);
    printer.Print(TitleLine(title, periodMode, from, to) + PrintLineEnd);
    printer.Print(PrintLineEnd);
    printer.SetFontSize(size);
    printHeading();

    for (const PrintedListRow& row : rows) {
        const std::shared_ptr<const cAlarm> alarm = FindAlarmByKey(row.key);
        // A row without its event has nothing to print.
        if (!alarm || !IsPrinted(row, *alarm, selectedOnly, periodMode, from, to))
            continue;
        // Checked before each printed row only, leaving room of two heights of "8" in the current
        // font.
        if (printer.CurrentY() > printer.PageHeight() - 2 * printer.TextHeight(QStringLiteral("8"))) {
            printer.NewPage();
            EmptyLines(printer, config.TopMargin);
            printHeading();
        }
        printer.Print(margin + FormatAlarmTemplate(config.DumpPrinterFormat, config.PrinterDateFormat,
                                                   config.PrinterTimeFormat, alarm.get(), false) +
                      PrintLineEnd);
    }
    // Returns the PDF path, or empty for a native printer or when nothing was printed.
    return printer.EndDoc();
}
