// The real program with every per-event output switched on, each with a template and date
// formats of its own: a table of telegrams goes in, and what lands in the system log, the
// alarm files, the alarm log, the type and object logs, the line printer, the message queue
// and the printed pages is compared byte for byte with what the station has always written.
// Only the clock's digits are masked, since the program runs on the real one.
#include "PdfTools.h"
#include "StationFixture.h"

#include "platform/MessageQueue.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Fifteen seconds, in milliseconds.
constexpr int WaitMs = 15000;
// The settings hand this format name to the program, and the test later searches the queue folder
// with the same name, so the two must stay equal.
const QString Queue = QStringLiteral("DIRECT=OS:.\\private$\\alarms");

// One telegram of the table: the alarm code that Kdm600Telegram wraps, and a description that is
// printed when its acknowledgement fails.
struct Telegram {
    const char* alarmCode;
    const char* what;
};

// Alarm, repeat, restore, another object's alarm, an unknown object, an unknown type.
const Telegram Telegrams[] = {
    {"10010312", "burglary at Bank Main"},
    {"10010312", "the same burglary again"},
    {"10010213", "its restore"},
    {"10020512", "burglary at Bank Side"},
    {"30000112", "an unknown object"},
    {"10010399", "an unknown type"},
};

// Each test gets a fresh station folder whose settings switch on every per-event output, each with
// its own template and date and time formats, so a wrong format shows up as a changed masked
// string.
class OutputBytes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data folder's path is put into the log and printer file names, so that those files
        // land inside the station folder and Masked can turn their paths into "<data>/".
        const QByteArray data = station.Path().toUtf8();
        // Every date format below differs from the others, so the masked output still shows which
        // format each output used.
        station.Write("Settings/Quelvar.INI",
                      "[General]\r\nLanguage=044\r\n"
                      "AlarmFileFormat=[Date];[Time];[ProtocolType];[TrPrio];[TrIDCode::12];[TrTypeCode];"
                      "[AlarmCodeToStore];[Status];[Repeated];[PortDescription];[LineCardNumber];[Customer]\r\n"
                      "AlarmDateFormat=YYYY-MM-DD\r\nAlarmTimeFormat=HH:NN:SS\r\n"
                      "CreateLogFile=1\r\nAlarmLogFileName=" + data + "Alarm.LOG\r\n"
                      "AlarmLogFileFileFormat=[DateTime]|[AlarmCode:0-3]|[R:BANK:BNK][TrIDCode]|[TrTypeCode]|[FilePointer]\r\n"
                      "AlarmLogFileDateFormat=YY-MM-DD\r\nAlarmLogFileTimeFormat=HH:NN\r\n"
                      "CreateTypeLogFiles=1\r\nCreateObjectLogFiles=1\r\n"
                      "ObjectLogFileFormat=[DateTime]|[AlarmCode:0-3]|[R:BANK:BNK][TrIDCode]|[TrTypeCode]|[FilePointer]\r\n"
                      "ObjectLogFileDateFormat=YYYY.MM.DD\r\nObjectLogFileTimeFormat=HH:NN:SS\r\n"
                      "MSMQFormatName=" + Queue.toUtf8() + "\r\n"
                      "MSMQLabel=[AlarmCodeToStore] [TrPrio]\r\n"
                      "MSMQBody=[TrIDCode];[TrTypeCode];[Date] [Time];[RstTypeCode]\r\n"
                      "PrinterPort=1\r\nContinousPrinterFormat=[TrIDCode::10] / [TrTypeCode][13][10][Date] [Time] [AlarmCodeToStore]\r\n"
                      "PrinterDateFormat=DD.MM.YYYY\r\nPrinterTimeFormat=HH:NN\r\n"
                      "[LinePrinters]\r\nLPT1=" + data + "lpt1\r\n"
                      "[AlarmPagePrinter]\r\nPrioToPrint=4,2\r\nStatusToPrint=0,2,4,5\r\nMargin=2\r\n"
                      "DeviceName=pages.pdf\r\n"
                      "Format=[TrIDCode::10] / [TrTypeCode][13][10][Date] [Time] [AlarmCodeToStore]\r\n"
                      "[Corvane]\r\nPort=-1\r\n");
        // Only objects 1001 and 1002 are listed. The telegram for object 3000 therefore shows its
        // bare code and an empty customer in the expected outputs.
        station.Write("Settings/Kdm.IDCode", "FORMAT=1,4,5,2,7,2\r\n1001;Bank Main;0;;;;Cust A;;;\r\n"
                                             "1002;Bank Side;0;;;;Cust B;;;\r\n");
    }

    // The text with the station's folder and the running clock's dates and times masked.
    QString Masked(QString text) const
    {
        // "<data>" is followed by "/" because the path is joined to file names with no separator
        // of its own, as in "Alarm.LOG" above.
        text.replace(station.Path(), "<data>/");
        // Pages printed within one second are numbered after it.
        static const QRegularExpression printout("Printouts/[0-9_]+\\.pdf");
        // Printout file names are made from the clock, so each one collapses to "Printouts/9.pdf"
        // whatever its digits were.
        text.replace(printout, "Printouts/9.pdf");
        // The alternatives cover each format the settings use: YYYY-MM-DD, YY-MM-DD, DD.MM.YYYY
        // and YYYY.MM.DD, the eight-and-six-digit names of type-log files, and HH:NN with optional
        // seconds. The longer year forms come first so that they win at the same position.
        static const QRegularExpression dateTime("\\d{4}-\\d\\d-\\d\\d|\\d\\d-\\d\\d-\\d\\d|\\d\\d\\.\\d\\d\\.\\d{4}|"
                                                 "\\d{4}\\.\\d\\d\\.\\d\\d|\\d{8}_\\d{6}|\\d\\d:\\d\\d(:\\d\\d)?");
        // Each digit of a date or time becomes "9", so its format still shows.
        for (auto match = dateTime.globalMatch(text); match.hasNext();) {
            // Digits are replaced in place, one character for one, so text keeps its length and
            // later match positions stay valid. For example, "12:34:56" becomes "99:99:99".
            const QRegularExpressionMatch found = match.next();
            for (qsizetype at = found.capturedStart(); at < found.capturedEnd(); ++at) {
                if (text[at].isDigit())
                    text[at] = u'9';
            }
        }
        return text;
    }
    QStringList MaskedLines(const QByteArray& bytes) const
    {
        // Latin-1 maps each byte to one character, so no byte is lost before the comparison. A
        // final CRLF leaves an empty last element.
        return Masked(QString::fromLatin1(bytes)).split("\r\n");
    }
    QStringList FilesUnder(const QString& relative, const QString& wildcard) const
    {
        QStringList files;
        // The search is recursive, which takes in the type logs that sit in subfolders per type
        // code, such as Kdm/12.
        QDirIterator it(station.Path() + relative, {wildcard}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // Sorting gives a fixed order whatever order the file system lists the files in.
        files.sort();
        return files;
    }
    // Each file under the folder as its masked name and masked lines; the files of a type log
    // are named by the second of their first line, so files of one masked name are one.
    QStringList FilesAndLines(const QString& relative, const QString& wildcard) const
    {
        // Files with the same masked name follow each other after sorting. Checking against the
        // last name therefore writes one header for them.
        QStringList all;
        QString lastName;
        for (const QString& file : FilesUnder(relative, wildcard)) {
            QFile read(file);
            read.open(QIODevice::ReadOnly);
            QStringList lines = MaskedLines(read.readAll());
            // The empty element left by the file's final CRLF is dropped, so files that end in a
            // newline add no blank line.
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            const QString name = Masked(file);
            if (name != lastName)
                all << name + ":";
            lastName = name;
            all << lines;
        }
        return all;
    }

    StationFixture station;
};

TEST_F(OutputBytes, EveryOutputOfATableOfTelegramsIsWhatTheStationAlwaysWrote)
{
    StationProcess quelvar;
    quelvar.Start(StationFixture::Program(), {station.PathArgument()});
    ASSERT_TRUE(quelvar.process.waitForStarted(10000));
    QTcpSocket caller;
    // The caller talks to the station's receiver port.
    ASSERT_TRUE(station.Connect(caller)) << quelvar.process.readAllStandardError().toStdString();
    // Each telegram waits for its ACK byte before the next one goes out, so the events are stored
    // in table order, and the file pointers and outputs below follow that order.
    for (const Telegram& telegram : Telegrams) {
        caller.write(Kdm600Telegram(telegram.alarmCode));
        ASSERT_EQ(StationFixture::Answer(caller, 1), QByteArray("\x06")) << telegram.what;
    }
    // An orderly stop ends the pass that handles the last telegram first.
    quelvar.process.terminate();
    // A zero exit code is required, and the outputs are read only after the program has ended.
    ASSERT_EQ(quelvar.Finished(), 0);
    // All six telegrams are stored, including the unknown object and the unknown type.
    ASSERT_EQ(station.StoredEvents().size(), qsizetype(std::size(Telegrams)));

    // [TrIDCode::12] pads the name to twelve characters, so "Bank Main" gets three spaces. The
    // repeat differs from the first burglary only in its Repeated field, -1 instead of 0.
    EXPECT_EQ(FilesAndLines("AlarmFiles", "*.ALM"), QStringList({
                  "<data>/AlarmFiles/9999-99-99.ALM:",
                  "5;99-99-99;99:99:99 ;9999-99-99;99:99:99;Robofon;4;Bank Main   ;Burglary;10010312;2;0;KDM receiver (1:2);1:2;Cust A",
                  "5;99-99-99;99:99:99 ;9999-99-99;99:99:99;Robofon;4;Bank Main   ;Burglary;10010312;2;-1;KDM receiver (1:2);1:2;Cust A",
                  "5;99-99-99;99:99:99 ;9999-99-99;99:99:99;Robofon;2;Bank Main   ;Burglary restored;10010213;4;0;KDM receiver (1:2);1:2;Cust A",
                  "5;99-99-99;99:99:99 ;9999-99-99;99:99:99;Robofon;4;Bank Side   ;Burglary;10020512;2;0;KDM receiver (1:2);1:2;Cust B",
                  "5;99-99-99;99:99:99 ;9999-99-99;99:99:99;Robofon;4;3000        ;Burglary;30000112;2;0;KDM receiver (1:2);1:2;",
                  "5;99-99-99;99:99:99 ;9999-99-99;99:99:99;Robofon;03;Bank Main   ;99;10010399;0;0;KDM receiver (1:2);1:2;Cust A",
              }));
    // Type logs sit in one folder per type code (12, 13, 99). Object logs are named by object
    // name, or by the code 3000 for the unknown object. The five page lines match the five PDF
    // pages checked last.
    EXPECT_EQ(FilesAndLines("LogFiles", "*.LOG"), QStringList({
                  "<data>/LogFiles/9999-99-99.LOG:",
                  "2;99-99-99;99:99:99 ;Quelvar started (version 3.0.03 ß6)",
                  "2;99-99-99;99:99:99 ;Corvane listener not opened",
                  "2;99-99-99;99:99:99 ;Start-up complete",
                  "2;99-99-99;99:99:99 ;PortKdm: 'KDM receiver' read its disable setting (PortDisable=0)",
                  "2;99-99-99;99:99:99 ;PortKdm: 'KDM receiver' (PortSettings = 0, MessageFormat = Robofon (KDM600)) opened",
                  "2;99-99-99;99:99:99 ;Page printed to the PDF file <data>/Printouts/9.pdf",
                  "2;99-99-99;99:99:99 ;Page printed to the PDF file <data>/Printouts/9.pdf",
                  "2;99-99-99;99:99:99 ;Page printed to the PDF file <data>/Printouts/9.pdf",
                  "2;99-99-99;99:99:99 ;Page printed to the PDF file <data>/Printouts/9.pdf",
                  "2;99-99-99;99:99:99 ;Page printed to the PDF file <data>/Printouts/9.pdf",
                  "2;99-99-99;99:99:99 ;Quelvar stopped",
                  "0;99-99-99;99:99:99 ;------------------------------------------------------------",
                  "<data>/LogFiles/Kdm/12/99999999_999999.LOG:",
                  "99-99-99;99:99:99;Robofon;4;Bank Main;Burglary;10010312",
                  "99-99-99;99:99:99;Robofon;4;Bank Main;Burglary;10010312",
                  "99-99-99;99:99:99;Robofon;4;Bank Side;Burglary;10020512",
                  "99-99-99;99:99:99;Robofon;4;3000;Burglary;30000112",
                  "<data>/LogFiles/Kdm/13/99999999_999999.LOG:",
                  "99-99-99;99:99:99;Robofon;2;Bank Main;Burglary restored;10010213",
                  "<data>/LogFiles/Kdm/99/99999999_999999.LOG:",
                  "99-99-99;99:99:99;Robofon;03;Bank Main;99;10010399",
                  "<data>/LogFiles/Objects/3000.LOG:",
                  "9999.99.99 99:99:99|3000|3000|Burglary|708",
                  "<data>/LogFiles/Objects/Bank Main.LOG:",
                  "9999.99.99 99:99:99|1001|Bank Main|Burglary|1",
                  "9999.99.99 99:99:99|1001|Bank Main|Burglary|176",
                  "9999.99.99 99:99:99|1001|Bank Main|Burglary restored|351",
                  "9999.99.99 99:99:99|1001|Bank Main|99|872",
                  "<data>/LogFiles/Objects/Bank Side.LOG:",
                  "9999.99.99 99:99:99|1002|Bank Side|Burglary|533",
              }));
    // The last element is the empty string after the file's final CRLF. The last field is the
    // event's file pointer, which gives each event its own value.
    EXPECT_EQ(MaskedLines(station.Read("Alarm.LOG")), QStringList({
                  "99-99-99 99:99|1001|Bank Main|Burglary|1",
                  "99-99-99 99:99|1001|Bank Main|Burglary|176",
                  "99-99-99 99:99|1001|Bank Main|Burglary restored|351",
                  "99-99-99 99:99|1002|Bank Side|Burglary|533",
                  "99-99-99 99:99|3000|3000|Burglary|708",
                  "99-99-99 99:99|1001|Bank Main|99|872",
                  "",
              }));
    // [TrIDCode::10] pads "Bank Main" to ten characters before " / ", which gives two spaces. The
    // restore telegram has no entry here.
    EXPECT_EQ(Masked(QString::fromLatin1(station.Read("lpt1"))).toLatin1(), QByteArray("Bank Main  / Burglary\r\n99.99.9999 99:99 10010312\r\n"
                         "Bank Main  / Burglary\r\n99.99.9999 99:99 10010312\r\n"
                         "Bank Side  / Burglary\r\n99.99.9999 99:99 10020512\r\n"
                         "3000       / Burglary\r\n99.99.9999 99:99 30000112\r\n"
                         "Bank Main  / 99\r\n99.99.9999 99:99 10010399\r\n"));

    // Each message file is decoded in the order MessageFiles returns it. Decoding must succeed for
    // every file.
    QStringList messages;
    for (const QString& file : MessageQueue::MessageFiles(station.Path() + "MessageQueues", Queue)) {
        QFile read(file);
        read.open(QIODevice::ReadOnly);
        const auto message = MessageQueue::Decode(read.readAll());
        ASSERT_TRUE(message);
        // The label comes from "[AlarmCodeToStore] [TrPrio]", for example "10010312 4". The body's
        // last field is [RstTypeCode], which is 13 for the burglaries and empty for the restore
        // and the unknown type.
        messages << Masked(message->Label) + " | " + Masked(message->Body);
    }
    EXPECT_EQ(messages, QStringList({
                  "10010312 4 | Bank Main;Burglary;9999-99-99 99:99:99;13",
                  "10010312 4 | Bank Main;Burglary;9999-99-99 99:99:99;13",
                  "10010213 2 | Bank Main;Burglary restored;9999-99-99 99:99:99;",
                  "10020512 4 | Bank Side;Burglary;9999-99-99 99:99:99;13",
                  "30000112 4 | 3000;Burglary;9999-99-99 99:99:99;13",
                  "10010399 03 | Bank Main;99;9999-99-99 99:99:99;",
              }));

    // pdftotext -layout turns each page into text ending in a form feed. The unknown-type event,
    // with priority 03, has no page. The five printed events carry priority 4 or 2, the values
    // listed in PrioToPrint.
    QStringList pages;
    for (const QString& file : FilesUnder("Printouts", "*.pdf"))
        pages << Masked(RunPdfTool("pdftotext", {"-layout", file, "-"}));
    EXPECT_EQ(pages, QStringList({
                  "Bank Main / Burglary\n9999-99-99 99:99:99 10010312\n\f",
                  "Bank Main / Burglary\n9999-99-99 99:99:99 10010312\n\f",
                  "Bank Main / Burglary restored\n9999-99-99 99:99:99 10010213\n\f",
                  "Bank Side / Burglary\n9999-99-99 99:99:99 10020512\n\f",
                  "3000       / Burglary\n9999-99-99 99:99:99 30000112\n\f",
              }));
}

}  // namespace
