/*
 * Tests PrintListRows, which prints a list of stored events through the shared PagePrinter: a
 * title, then a heading and one line per event from the dump printer format. SetUp writes the
 * language, the format and the margins, and selects a PDF file as printer with a small monospace
 * font; Events fills the store and returns rows that name its events by key. The cases check rows
 * running over pages under a repeated heading, the printer's font given back afterwards, a period
 * on arrival times with both bounds included, and lists of selected rows only.
 */
#include "core/templates/PrintEventList.h"

#include "PdfTools.h"
#include "TestSupport.h"
#include "StoreFill.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "core/templates/PagePrinter.h"
#include "core/text/LanguageTexts.h"
#include "platform/DateFormat.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>

namespace {


// Each page's non-empty lines, trimmed.
QList<QStringList> PdfPages(const QString& pdf)
{
    // Splitting on form feeds gives one part per page plus an empty part after the last, which is
    // dropped below.
    QList<QStringList> pages;
    for (const QString& page : RunPdfTool("pdftotext", {"-layout", pdf, "-"}).split(u'\f')) {
        QStringList lines;
        for (const QString& line : page.split(u'\n')) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        if (!lines.isEmpty())
            pages << lines;
    }
    return pages;
}

DateValue At(int day, int hour, int minute, int second)
{
    // A time in March 2024 on the given day.
    return DateValue(DateValue::DateSerial(2024, 3, day).Serial() + DateValue::TimeSerial(hour, minute, second).Serial());
}

class PrintEventListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "pdftotext is not installed";
        ResetStationState();
        // Texts 918 and 925 are the headings of [IdCode] and [TrIDCode], so the format's heading
        // line reads Code Object.
        folder.Write("QX_Lang.777", "0=Test\r\n5401=Printed to\r\n918=Code\r\n925=Object\r\n");
        State().ProgramFolder = folder.Path();
        State().DataFolder = folder.Path();
        WriteIni("General", "Language", "777");
        LoadLanguageFile();
        Config().DumpPrinterFormat = "[IdCode] [TrIDCode]";
        Config().LeftMargin = 2;
        Config().TopMargin = 1;
        PagePrinter::ResetShared();
        PagePrinter& printer = PagePrinter::Shared();
        // The list prints into this PDF file; the cases mean nothing unless selecting it succeeds.
        ASSERT_TRUE(printer.SelectPrinter(Pdf()));
        printer.SetFontName("DejaVu Sans Mono");
        // Small enough for the title line at twice the size to fit the page's width.
        printer.SetFontSize(8);
    }
    void TearDown() override { ResetStationState(); }

    QString Pdf() const { return folder.File("list.pdf"); }

    // Events keyed K1..Kcount, arrived a minute apart from 2024-03-04 23:58:00; adjust changes
    // an event by its number before it joins the store.
    QList<PrintedListRow> Events(int count, const std::function<void(int, cAlarm&)>& adjust = {})
    {
        QList<PrintedListRow> rows;
        for (int number = 1; number <= count; ++number) {
            auto alarm = std::make_shared<cAlarm>();
            alarm->m_FilePointer = number;
            alarm->m_IdCode = QStringLiteral("C%1").arg(number);
            alarm->m_TranslatedIDCode = QStringLiteral("Object%1").arg(number);
            alarm->m_TimeStamp = At(4, 12, 0, 0);
            // 1/1440 of a day is one minute, so event 3 arrives at 00:00 on the 5th.
            alarm->m_ArrivedTime = DateValue(At(4, 23, 58, 0).Serial() + (number - 1) / 1440.0);
            if (adjust)
                adjust(number, *alarm);
            // A row holds only a key and its selection, so each event must be in the store to be
            // printed.
            JoinStore(alarm);
            rows.append({QStringLiteral("K%1").arg(number), false});
        }
        return rows;
    }

    TempDataFolder folder;
};

TEST_F(PrintEventListTest, RowsRunOverPagesUnderTheHeading)
{
    const QList<PrintedListRow> rows = Events(150);
    // No selection filter and no period, so the bounds are empty.
    PrintListRows("Unacked", rows, false, false, DateValue(), DateValue());

    const QList<QStringList> pages = PdfPages(Pdf());
    ASSERT_GE(pages.size(), 2);
    // Without a period the title is the list name, a dash and more.
    EXPECT_TRUE(pages[0][0].startsWith("Unacked - ")) << pages[0][0].toStdString();
    QStringList printed;
    for (int page = 0; page < pages.size(); ++page) {
        // The title stands on the first page only; the heading on top of each.
        const int heading = page == 0 ? 1 : 0;
        ASSERT_GT(pages[page].size(), heading);
        EXPECT_EQ(pages[page][heading], "Code Object") << page;
        printed << pages[page].mid(heading + 1);
    }
    QStringList expected;
    for (int number = 1; number <= 150; ++number)
        expected << QStringLiteral("C%1 Object%1").arg(number);
    EXPECT_EQ(printed, expected);
    EXPECT_TRUE(RunPdfTool("pdffonts", {Pdf()}).contains("Bold"));
    // After the printout the printer's font is as it was.
    EXPECT_EQ(PagePrinter::Shared().Font().pointSizeF(), 8.0);
    EXPECT_FALSE(PagePrinter::Shared().Font().bold());
}

TEST_F(PrintEventListTest, PeriodTakesArrivalTimesWithBothBoundsIncluded)
{
    // K1 arrived at 23:58, K2 at 23:59, K3 at 00:00 of the next day, K4 at 00:01.
    QList<PrintedListRow> rows = Events(4, [](int number, cAlarm& alarm) {
        if (number == 2)
            alarm.m_ArrivedTime = At(4, 23, 59, 59);
        // Stamped yesterday but arrived today: not yesterday's.
        if (number == 4)
            alarm.m_TimeStamp = At(4, 10, 0, 0);
    });
    // From midnight to 23:59:59 of the 4th; K2, arriving exactly at the upper bound, is printed.
    const DateValue from = At(4, 0, 0, 0);
    const DateValue to = At(4, 23, 59, 59);
    // True as the fourth argument keeps only rows whose arrival lies between from and to.
    PrintListRows("Acked", rows, false, true, from, to);

    const QList<QStringList> pages = PdfPages(Pdf());
    ASSERT_EQ(pages.size(), 1);
    // With a period the title puts both bounds in brackets, in the system's short date and long
    // time forms.
    const QString title = "Acked (" + FormatDate(from, "Short Date") + " " + FormatDate(from, "Long Time") + " - " +
                          FormatDate(to, "Short Date") + " " + FormatDate(to, "Long Time") + ")";
    EXPECT_EQ(pages[0], QStringList({title, "Code Object", "C1 Object1", "C2 Object2"}));
}

TEST_F(PrintEventListTest, SelectedOnlyAndEmptyListsStillPrintTitleAndHeading)
{
    QList<PrintedListRow> rows = Events(3);
    rows[1].selected = true;
    // True as the third argument prints only the selected rows.
    PrintListRows("Unacked", rows, true, false, DateValue(), DateValue());
    QList<QStringList> pages = PdfPages(Pdf());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].mid(1), QStringList({"Code Object", "C2 Object2"}));

    rows[1].selected = false;
    PrintListRows("Unacked", rows, true, false, DateValue(), DateValue());
    pages = PdfPages(Pdf());
    ASSERT_EQ(pages.size(), 1);
    // With no row selected the title and heading are still printed.
    EXPECT_EQ(pages[0].mid(1), QStringList({"Code Object"}));
}

}  // namespace
