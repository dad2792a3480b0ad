/*
 * Tests PrintAlarmPage, which expands the page printer's template for one event and prints it,
 * here into a PDF file whose text, word boxes, fonts and page size are read back with pdftotext,
 * pdffonts and pdfinfo. The fixture writes the AlarmPagePrinter settings before each call, and
 * changes made between calls take effect on the next page. The shared PagePrinter is reset before
 * and after each test so a chosen printer does not carry over. Cases cover line order and margin,
 * font directives and their bounds, the prio and status filters, printer choice with the fall-back
 * into the printouts folder, orientation, and running onto further pages.
 */
#include "core/templates/PrintAlarmPage.h"

#include "SysLogLines.h"
#include "PdfTools.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/text/LanguageTexts.h"
#include "core/templates/PagePrinter.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// One word of a printed page as the PDF text tool finds it, in points from the top left.
struct PrintedWord {
    QString text;
    double left;
    // Top is the word box's yMin, and height is yMax less yMin.
    double top;
    double height;
};


// The page's text with its line layout.
QString PdfText(const QString& pdf)
{
    // -layout keeps each line's words together in their places; the - sends the text to standard
    // output.
    return RunPdfTool("pdftotext", {"-layout", pdf, "-"});
}

QList<PrintedWord> PdfWords(const QString& pdf)
{
    // -bbox gives an HTML page with one word element per word and its box.
    const QString html = RunPdfTool("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PrintedWord> words;
    for (const QRegularExpressionMatch& match : word.globalMatch(html)) {
        const double top = match.captured(2).toDouble();
        words.append({match.captured(4), match.captured(1).toDouble(), top, match.captured(3).toDouble() - top});
    }
    return words;
}

// Gives the first word with exactly this text; a miss fails the test but returns an empty word so
// the remaining checks still run.
PrintedWord WordOf(const QList<PrintedWord>& words, const QString& text)
{
    for (const PrintedWord& word : words) {
        if (word.text == text)
            return word;
    }
    ADD_FAILURE() << "no word " << text.toStdString();
    return {};
}

QString PdfFonts(const QString& pdf)
{
    return RunPdfTool("pdffonts", {pdf});
}

// Status 0 and translated prio 2 are both on the lists SetUp writes, so this event is printed.
cAlarm PrintedEvent()
{
    cAlarm alarm;
    alarm.m_Status = 0;
    alarm.m_TranslatedPrio = "2";
    alarm.m_TranslatedIDCode = "Main Street 1";
    alarm.m_TranslatedTypeCode = "Burglary";
    alarm.m_IdCode = "12345";
    alarm.m_TimeStamp = DateValue(DateValue::DateSerial(2024, 3, 5).Serial() + DateValue::TimeSerial(14, 7, 9).Serial());
    return alarm;
}

class PrintAlarmPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The setup installs it; a missing tool must fail, not pass unseen.
        ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "pdftotext is not installed";
        // Text 5401 begins the log line for a page printed to a PDF file.
        folder.Write("QX_Lang.777", "0=Test\r\n5401=Page printed to the PDF file\r\n");
        State().ProgramFolder = folder.Path();
        WriteIni("General", "Language", "777");
        LoadLanguageFile();
        // The pages' [Date] and [Time] use these forms.
        Config().AlarmDateFormat = "YYYY-MM-DD";
        Config().AlarmTimeFormat = "HH:NN:SS";
        // Clears any chosen printer before the settings name the PDF file.
        PagePrinter::ResetShared();
        // By default prio 1 and 2 and statuses 0 to 4 are printed.
        Set("PrioToPrint", "1,2");
        Set("StatusToPrint", "0,1,2,3,4");
        // A device name that is a full path prints into that PDF file, each page replacing the one
        // before.
        Set("DeviceName", Pdf());
    }
    // Leaves no chosen printer behind for the next test.
    void TearDown() override { PagePrinter::ResetShared(); }

    static void Set(const QString& key, const QString& value) { WriteIni("AlarmPagePrinter", key, value); }
    QString Pdf() const { return folder.File("page.pdf"); }

    TempDataFolder folder;
};

// The page's lines as the text tool lays them out, without the end of page.
QStringList PdfLines(const QString& pdf)
{
    QStringList lines = PdfText(pdf).split('\n');
    // The layout text ends with a form feed and blank lines, which trimmed() counts as empty.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

TEST_F(PrintAlarmPageTest, PageLinesComeInTemplateOrder)
{
    // [13][10] break the line, and FontBOLD switches bold on and off within the text.
    Set("Format", "Alarm [TrPrio] [IdCode][13][10][FontBOLD:1]Object: [TrIDCode][FontBOLD:0][13][10]"
                  "Type: [TrTypeCode] at [Date] [Time]");
    PrintAlarmPage(PrintedEvent());
    EXPECT_EQ(PdfLines(Pdf()),
              QStringList({"Alarm 2 12345", "Object: Main Street 1", "Type: Burglary at 2024-03-05 14:07:09"}));
    // Bold from the directive shows as a bold font in the PDF.
    EXPECT_TRUE(PdfFonts(Pdf()).contains("Bold"));
}

// Every line starts with the margin, so its first word stands the same way further right;
// a directive at the start of a line comes after the margin.
TEST_F(PrintAlarmPageTest, MarginIndentsEveryLine)
{
    Set("Margin", "0");
    Set("Format", "First[13][10][FontITALIC:1]Second[13][10]Third");
    PrintAlarmPage(PrintedEvent());
    // Three one-word lines printed with no margin, for comparison.
    const QList<PrintedWord> flush = PdfWords(Pdf());

    // The same page again with margin 3, into the same file.
    Set("Margin", "3");
    PrintAlarmPage(PrintedEvent());
    const QList<PrintedWord> indented = PdfWords(Pdf());

    ASSERT_EQ(flush.size(), 3);
    ASSERT_EQ(indented.size(), 3);
    const double shift = indented[0].left - flush[0].left;
    // More than 5 points, so the margin did move the text.
    EXPECT_GT(shift, 5.0);
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(indented[line].text, flush[line].text);
        EXPECT_NEAR(flush[line].left, flush[0].left, 0.01) << line;
        // Each line moves by the same amount, the second with its italic directive at the start
        // included.
        EXPECT_NEAR(indented[line].left - flush[line].left, shift, 0.01) << line;
    }
}

TEST_F(PrintAlarmPageTest, FontDirectivesChangeTheFontMidLine)
{
    // The normal size here is 10, as [fontsize:10] giving the normal height shows; 20 doubles it,
    // and the key's case does not matter.
    Set("Format", "Normal [FontSIZE:20]Big[fontsize:10] small [FontSIZE:x]same");
    PrintAlarmPage(PrintedEvent());
    const QList<PrintedWord> words = PdfWords(Pdf());
    const double normal = WordOf(words, "Normal").height;
    EXPECT_NEAR(WordOf(words, "Big").height, 2 * normal, 1.0);
    EXPECT_NEAR(WordOf(words, "small").height, normal, 0.1);
    // A size that is no number is refused: the font stays.
    EXPECT_NEAR(WordOf(words, "same").height, normal, 0.1);
    // Big and small stand on one line, their tops within 0.1 point.
    EXPECT_NEAR(WordOf(words, "Big").top, WordOf(words, "small").top, 0.1);
}

// Sizes from the page text stay within 4 and 200 points.
TEST_F(PrintAlarmPageTest, FontSizeDirectivesAreBounded)
{
    // 1 rises to 4 points and 100000 falls to 200, so against the size-10 normal they measure 0.4
    // and 20 times its height.
    Set("Format", "Normal [FontSIZE:1]Tiny [FontSIZE:100000]Huge");
    PrintAlarmPage(PrintedEvent());
    const QList<PrintedWord> words = PdfWords(Pdf());
    const double normal = WordOf(words, "Normal").height;
    EXPECT_NEAR(WordOf(words, "Huge").height, 20 * normal, 0.5 * normal);
    EXPECT_NEAR(WordOf(words, "Tiny").height, 0.4 * normal, 0.1 * normal);
}

// One bold case: the FontBold setting, the template, the single line expected, and whether a bold
// font is in the PDF.
struct BoldCase {
    const char* name;
    const char* fontBold;
    const char* format;
    const char* text;
    bool bold;
};

class PrintAlarmPageBold : public PrintAlarmPageTest, public ::testing::WithParamInterface<BoldCase> {};

TEST_P(PrintAlarmPageBold, DirectiveKeyIgnoresCase)
{
    const BoldCase& c = GetParam();
    Set("Margin", "0");
    Set("FontBold", c.fontBold);
    Set("Format", c.format);
    PrintAlarmPage(PrintedEvent());
    EXPECT_EQ(PdfLines(Pdf()), QStringList{c.text});
    EXPECT_EQ(PdfFonts(Pdf()).contains("Bold"), c.bold);
}

// A blank in the key or an unknown Font key removes the bracket from the text but leaves the font;
// a bracket that never closes prints as written; FontBold 1 in the settings starts the page bold,
// and with -1 a leading [FontBOLD:0] leaves no bold font.
INSTANTIATE_TEST_SUITE_P(
    Directives, PrintAlarmPageBold,
    ::testing::Values(BoldCase{"Mixed", "0", "a [FontBOLD:1]b", "a b", true},
                      BoldCase{"Lower", "0", "a [fontbold:1]b", "a b", true},
                      BoldCase{"Upper", "0", "a [FONTBOLD:1]b", "a b", true},
                      BoldCase{"BoldOffAgain", "0", "a [FontBOLD:0]b", "a b", false},
                      BoldCase{"BlankBeforeKey", "0", "a [Font BOLD:1]b", "a b", false},
                      BoldCase{"UnknownKey", "0", "a [FontCOLOR:red]b", "a b", false},
                      BoldCase{"NoClosingBracketPrinted", "0", "a [FontBOLD:1 b", "a [FontBOLD:1 b", false},
                      BoldCase{"FromSettings", "1", "a b", "a b", true},
                      BoldCase{"SettingsThenDirective", "-1", "[FontBOLD:0]a b", "a b", false}),
    [](const ::testing::TestParamInfo<BoldCase>& info) { return info.param.name; });

// The settings' font starts each page: a directive of one page does not carry over.
TEST_F(PrintAlarmPageTest, EachPageStartsWithTheSettingsFont)
{
    Set("FontSize", "12.5");
    Set("Format", "First [FontSIZE:30]Big");
    PrintAlarmPage(PrintedEvent());
    // Height of the settings' 12.5-point text, before a directive raises the size to 30 on this
    // page.
    const double first = WordOf(PdfWords(Pdf()), "First").height;

    Set("Format", "Second");
    PrintAlarmPage(PrintedEvent());
    // The next page is back at 12.5, not at 30.
    EXPECT_NEAR(WordOf(PdfWords(Pdf()), "Second").height, first, 0.1);

    // The size keeps its fraction.
    Set("FontSize", "25");
    Set("Format", "Third");
    PrintAlarmPage(PrintedEvent());
    // 25 over 12.5 gives 2, while a size rounded to 12 or 13 would give about 2.08 or 1.92,
    // outside 0.02.
    EXPECT_NEAR(WordOf(PdfWords(Pdf()), "Third").height / first, 2.0, 0.02);
}

// One filter case: the two setting lists, the event's translated prio and status, and whether the
// PDF file should appear.
struct FilterCase {
    const char* name;
    const char* prioToPrint;
    const char* statusToPrint;
    const char* prio;
    qint16 status;
    bool printed;
};

class PrintAlarmPageFilter : public PrintAlarmPageTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(PrintAlarmPageFilter, PrintsOnlyListedEvents)
{
    const FilterCase& c = GetParam();
    Set("PrioToPrint", c.prioToPrint);
    Set("StatusToPrint", c.statusToPrint);
    Set("Format", "[TrPrio]");
    cAlarm alarm = PrintedEvent();
    alarm.m_TranslatedPrio = c.prio;
    alarm.m_Status = c.status;
    PrintAlarmPage(alarm);
    // A page that is filtered out writes no PDF file at all.
    EXPECT_EQ(QFileInfo::exists(Pdf()), c.printed);
}

// Prio is compared as text with each list field as written: " 2", "02" and the " 2" of "1, 2" do
// not match, and an empty field ends the list, hiding the 2 of "1,,2"; a blank before a status
// field is ignored, status 5 prints only when listed, and an empty list prints nothing.
INSTANTIATE_TEST_SUITE_P(
    Settings, PrintAlarmPageFilter,
    ::testing::Values(FilterCase{"ListedPrioAndStatus", "1,2", "0,1,2,3,4", "2", 0, true},
                      FilterCase{"PrioWithLeadingBlank", "1,2", "0,1,2,3,4", " 2", 0, false},
                      FilterCase{"PrioNotListed", "1,2", "0,1,2,3,4", "3", 0, false},
                      FilterCase{"PrioComparedAsText", "1,2", "0,1,2,3,4", "02", 0, false},
                      FilterCase{"BlankInPrioListFirst", "1, 2", "0,1,2,3,4", "1", 0, true},
                      FilterCase{"BlankInPrioListSecond", "1, 2", "0,1,2,3,4", "2", 0, false},
                      FilterCase{"BlankInStatusListRead", "1,2", "0, 2", "2", 2, true},
                      FilterCase{"EmptyPrioFieldEndsList", "1,,2", "0,1,2,3,4", "2", 0, false},
                      FilterCase{"BeforeEmptyPrioField", "1,,2", "0,1,2,3,4", "1", 0, true},
                      FilterCase{"AcknowledgedNotListed", "1,2", "0,1,2,3,4", "2", 5, false},
                      FilterCase{"AcknowledgedListed", "1,2", "0,5", "2", 5, true},
                      FilterCase{"NoPrioList", "", "0,1,2,3,4", "2", 0, false},
                      FilterCase{"NoStatusList", "1,2", "", "2", 0, false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

// The printer chosen by name stays the current one for later pages.
TEST_F(PrintAlarmPageTest, ChosenPrinterStaysWhenANameIsNotFound)
{
    Set("Format", "One");
    PrintAlarmPage(PrintedEvent());
    // A name with no such printer leaves the PDF file chosen, so page Two still goes into it.
    Set("DeviceName", "No such printer");
    Set("Format", "Two");
    PrintAlarmPage(PrintedEvent());
    // An empty name keeps the chosen printer as well.
    Set("DeviceName", "");
    Set("Format", "Three");
    PrintAlarmPage(PrintedEvent());
    // Only the last page is in the file, each one having replaced the one before.
    EXPECT_EQ(PdfLines(Pdf()), QStringList{"Three"});
    EXPECT_EQ(PagePrinter::Shared().DeviceName(), Pdf());
}

TEST_F(PrintAlarmPageTest, EmptyPageIsNoDocument)
{
    Set("Margin", "0");
    Set("Format", "");
    PrintAlarmPage(PrintedEvent());
    // With nothing to print no PDF file is written.
    EXPECT_FALSE(QFileInfo::exists(Pdf()));
}

// A PDF name that is no path, in any letter case, prints into the printouts folder, one
// file per page named by the time; the system log says where.
TEST_F(PrintAlarmPageTest, PdfNameWithoutPathGoesToPrintouts)
{
    // The fixed clock makes the file names known in advance.
    Clock::SetSource([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    // A PDF name without a folder, here in upper case, goes to the printouts folder.
    Set("DeviceName", "Pages.PDF");
    Set("Format", "One");
    PrintAlarmPage(PrintedEvent());
    Set("Format", "Two");
    PrintAlarmPage(PrintedEvent());

    const QString first = folder.File("Printouts/20240305_140709.pdf");
    // The second page at the same second gets _2, so the first file is kept.
    const QString second = folder.File("Printouts/20240305_140709_2.pdf");
    EXPECT_EQ(PdfLines(first), QStringList{"One"});
    EXPECT_EQ(PdfLines(second), QStringList{"Two"});
    // Level 2 with text 5401 and each file's full path.
    EXPECT_EQ(SysLogEntries(), QStringList({"2;Page printed to the PDF file " + first,
                                            "2;Page printed to the PDF file " + second}));
}

TEST_F(PrintAlarmPageTest, WithoutPrinterPagesGoToPrintouts)
{
    // With a printer installed the fall-back is not reached, so the test is skipped.
    if (!PagePrinter::InstalledPrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    Set("DeviceName", "");
    // Reset after clearing the name, so no printer is chosen at all.
    PagePrinter::ResetShared();
    Clock::SetSource([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    Set("Format", "Page");
    PrintAlarmPage(PrintedEvent());
    EXPECT_EQ(PdfLines(folder.File("Printouts/20240305_140709.pdf")), QStringList{"Page"});
}

// Width and height of the first page in points.
QSizeF PageSize(const QString& pdf)
{
    // pdfinfo prints the first page's size as width x height in points.
    static const QRegularExpression size(R"re(Page size:\s+([\d.]+) x ([\d.]+))re");
    const QRegularExpressionMatch match = size.match(RunPdfTool("pdfinfo", {pdf}));
    // An empty size when the output has no size line.
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

TEST_F(PrintAlarmPageTest, OrientationFromTheSettings)
{
    Set("Format", "Page");
    // 2 gives landscape and 1 portrait.
    Set("Orientation", "2");
    PrintAlarmPage(PrintedEvent());
    const QSizeF landscape = PageSize(Pdf());
    EXPECT_GT(landscape.width(), landscape.height());

    Set("Orientation", "1");
    PrintAlarmPage(PrintedEvent());
    const QSizeF portrait = PageSize(Pdf());
    EXPECT_LT(portrait.width(), portrait.height());

    // A number that is no orientation keeps the last one.
    Set("Orientation", "7");
    PrintAlarmPage(PrintedEvent());
    // The unknown 7 keeps the portrait of the page before.
    EXPECT_EQ(PageSize(Pdf()), portrait);
}

// A long page runs on to further pages instead of off the paper.
TEST_F(PrintAlarmPageTest, LongPageContinuesOnTheNextPage)
{
    Set("Margin", "0");
    QString format;
    // 120 lines with no margin, more than one page holds.
    for (int line = 1; line <= 120; ++line)
        format += QString("Line%1[13][10]").arg(line);
    Set("Format", format);
    PrintAlarmPage(PrintedEvent());
    const QString text = PdfText(Pdf());
    // The text tool ends each page with a form feed, so two or more mean at least two pages.
    EXPECT_GE(text.count('\f'), 2);
    QStringList expected;
    for (int line = 1; line <= 120; ++line)
        expected.append(QString("Line%1").arg(line));
    QStringList printed = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // Every line is printed once and in order across the page breaks.
    EXPECT_EQ(printed, expected);
}

}  // namespace
