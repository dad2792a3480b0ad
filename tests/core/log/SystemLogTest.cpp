/*
 * Tests the system log writer. WriteSysLog appends a line "type;date;time ;text" to the day's
 * file, in LogFiles or, for type 5, in AlarmFiles, and for the other types shown also adds wrapped
 * rows to the shared SysLogList. LoadSysLogFile fills the list back from today's file.
 * PurgeOldDatedFiles deletes dated files older than LogFileSavePeriod and logs each deletion.
 * Before each test the fixture empties the shared list, sets the minimized wrap width and fixes
 * the clock at 2024-03-01 12:34:56.
 */
#include "core/log/SystemLog.h"

#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/text/LanguageTexts.h"
#include "core/settings/StationState.h"
#include "core/log/SysLogListModel.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// File names and time fields in the expected text depend on this fixed time.
void SetNow(int year, int month, int day, int hour, int minute, int second)
{
    const QDateTime now(QDate(year, month, day), QTime(hour, minute, second));
    Clock::SetSource([now] { return now; });
}

// The mode bits themselves: WriteUser says what the current user may do, and root may write anyway.
bool HasWriteBits(const QString& path)
{
    return QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
}

class SystemLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        SysLogList().SetRows({});
        // The list is shared, so its width is reset here to keep wrapping the same in every test.
        SysLogList().SetWrapWidth(SysLogListModel::MinimizedWrapWidth);
        SetNow(2024, 3, 1, 12, 34, 56);
    }

    const QList<SysLogRow>& Rows() const { return SysLogList().Rows(); }

    TempDataFolder folder;
};

TEST_F(SystemLog, LineBytesOfEachEntryType)
{
    // Each line holds the type, then yy-MM-dd, then the time with a trailing blank, then the text,
    // and ends in CR LF.
    WriteSysLog("-----", 0);
    WriteSysLog("Receiver lost", 1);
    WriteSysLog("Station started 1.0", 2);
    WriteSysLog(QString::fromUtf8("Printer \"Büro\" failed; 20 € left"), 3);
    // Non-ASCII characters go out one byte each, while the quotes and the semicolon inside the
    // text stay as they are.
    EXPECT_EQ(folder.Read("LogFiles/2024-03-01.LOG"),
              QByteArray("0;24-03-01;12:34:56 ;-----\r\n"
                         "1;24-03-01;12:34:56 ;Receiver lost\r\n"
                         "2;24-03-01;12:34:56 ;Station started 1.0\r\n"
                         "3;24-03-01;12:34:56 ;Printer \"B\xFCro\" failed; 20 \x80 left\r\n"));
    // Types 0 to 3 make no alarm file.
    EXPECT_FALSE(QFile::exists(folder.File("AlarmFiles/2024-03-01.ALM")));
}

TEST_F(SystemLog, AlarmFileLineGoesOnlyToTheAlarmFile)
{
    // Type 5 writes to the alarm file only, keeping its semicolon-rich text as given.
    WriteSysLog("2024-03-01;12:34:50;SIA;1;Object;BA;001", 5);
    EXPECT_EQ(folder.Read("AlarmFiles/2024-03-01.ALM"),
              QByteArray("5;24-03-01;12:34:56 ;2024-03-01;12:34:50;SIA;1;Object;BA;001\r\n"));
    EXPECT_FALSE(QFile::exists(folder.File("LogFiles/2024-03-01.LOG")));
    // It also adds no row to the list.
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(SystemLog, AlarmFileLineStillTrimsTheList)
{
    for (int i = 0; i < 4; ++i)
        WriteSysLog("Entry " + QString::number(i), 2);
    // The size is lowered after four rows. The type 5 entry adds no row, but the list is still cut
    // to the newest two.
    Config().LogViewSize = 2;
    WriteSysLog("alarm line", 5);
    ASSERT_EQ(Rows().size(), 2);
    EXPECT_EQ(Rows().at(0).text, "Entry 2");
    EXPECT_EQ(Rows().at(1).text, "Entry 3");
}

TEST_F(SystemLog, LineBreaksInTextBecomeBlanks)
{
    // CR LF becomes two blanks and a lone LF or CR becomes one, in the file and in the list row
    // alike.
    WriteSysLog("first\r\nsecond\nthird\rfourth", 3);
    EXPECT_EQ(folder.Read("LogFiles/2024-03-01.LOG"),
              QByteArray("3;24-03-01;12:34:56 ;first  second third fourth\r\n"));
    WriteSysLog("a\r\nb", 5);
    EXPECT_EQ(folder.Read("AlarmFiles/2024-03-01.ALM"), QByteArray("5;24-03-01;12:34:56 ;a  b\r\n"));
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_EQ(Rows().at(0).text, "first  second third fourth");
}

TEST_F(SystemLog, DailyFilesAreReadOnlyBetweenWrites)
{
    WriteSysLog("one", 2);
    const QString log = folder.File("LogFiles/2024-03-01.LOG");
    // The write bits are off after the first line and again after the second, which was still
    // appended.
    EXPECT_FALSE(HasWriteBits(log));
    WriteSysLog("two", 2);
    EXPECT_FALSE(HasWriteBits(log));
    EXPECT_EQ(folder.Read("LogFiles/2024-03-01.LOG"),
              QByteArray("2;24-03-01;12:34:56 ;one\r\n2;24-03-01;12:34:56 ;two\r\n"));

    WriteSysLog("alarm", 5);
    EXPECT_FALSE(HasWriteBits(folder.File("AlarmFiles/2024-03-01.ALM")));
}

// The file is held open between lines; what others do to it in between must not lose a line.
TEST_F(SystemLog, FileChangedByOthersBetweenLinesKeepsEveryLine)
{
    const QString log = folder.File("LogFiles/2024-03-01.LOG");
    WriteSysLog("one", 2);
    // The write bit is set back here only so the other QFile below can open the file.
    QFile::setPermissions(log, QFile::permissions(log) | QFile::WriteOwner);
    {
        QFile other(log);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Append));
        // Another writer adds a line between two log lines, and the log's next line must land
        // after it.
        other.write("other program\r\n");
    }
    WriteSysLog("two", 2);
    EXPECT_EQ(folder.Read("LogFiles/2024-03-01.LOG"),
              QByteArray("2;24-03-01;12:34:56 ;one\r\nother program\r\n2;24-03-01;12:34:56 ;two\r\n"));

    // With the file renamed away, the next line starts a new file under the day's name, again
    // without write bits.
    ASSERT_TRUE(QFile::rename(log, folder.File("LogFiles/moved.LOG")));
    WriteSysLog("three", 2);
    EXPECT_EQ(folder.Read("LogFiles/2024-03-01.LOG"), QByteArray("2;24-03-01;12:34:56 ;three\r\n"));
    EXPECT_FALSE(HasWriteBits(log));

    // With the file deleted, the next line creates it anew.
    ASSERT_TRUE(QFile::remove(log));
    WriteSysLog("four", 2);
    EXPECT_EQ(folder.Read("LogFiles/2024-03-01.LOG"), QByteArray("2;24-03-01;12:34:56 ;four\r\n"));

    // A folder where the file was: the line cannot be written, the next file can.
    ASSERT_TRUE(QFile::remove(log));
    ASSERT_TRUE(QDir().mkpath(log));
    WriteSysLog("five", 2);
    ASSERT_TRUE(QDir(log).removeRecursively());
    WriteSysLog("six", 2);
    EXPECT_EQ(folder.Read("LogFiles/2024-03-01.LOG"), QByteArray("2;24-03-01;12:34:56 ;six\r\n"));
}

TEST_F(SystemLog, ExistingFileIsAppendedToInAnyCase)
{
    // A day's file with a lower-case extension is already on disk. The writer appends to it and
    // makes no second file ending in .LOG.
    folder.Write("LogFiles/2024-03-01.log", "2;24-03-01;08:00:00 ;earlier\r\n");
    WriteSysLog("later", 2);
    EXPECT_EQ(folder.Read("LogFiles/2024-03-01.log"),
              QByteArray("2;24-03-01;08:00:00 ;earlier\r\n2;24-03-01;12:34:56 ;later\r\n"));
    EXPECT_FALSE(QFile::exists(folder.File("LogFiles/2024-03-01.LOG")));
}

TEST_F(SystemLog, DayChangeStartsANewFile)
{
    // The file name and the date field both follow the clock, so the year change splits the two
    // lines over two files.
    SetNow(2024, 12, 31, 23, 59, 59);
    WriteSysLog("old year", 2);
    SetNow(2025, 1, 1, 0, 0, 0);
    WriteSysLog("new year", 2);
    EXPECT_EQ(folder.Read("LogFiles/2024-12-31.LOG"), QByteArray("2;24-12-31;23:59:59 ;old year\r\n"));
    EXPECT_EQ(folder.Read("LogFiles/2025-01-01.LOG"), QByteArray("2;25-01-01;00:00:00 ;new year\r\n"));
}

TEST_F(SystemLog, ClientStationUsesItsOwnFolders)
{
    // A network client writes into the _Client folders, which are made here beforehand.
    State().IsNetworkClient = true;
    QDir(folder.Path()).mkpath("LogFiles_Client");
    QDir(folder.Path()).mkpath("AlarmFiles_Client");
    WriteSysLog("client", 2);
    WriteSysLog("alarm", 5);
    EXPECT_EQ(folder.Read("LogFiles_Client/2024-03-01.LOG"), QByteArray("2;24-03-01;12:34:56 ;client\r\n"));
    EXPECT_EQ(folder.Read("AlarmFiles_Client/2024-03-01.ALM"), QByteArray("5;24-03-01;12:34:56 ;alarm\r\n"));
    EXPECT_FALSE(QFile::exists(folder.File("LogFiles/2024-03-01.LOG")));
    EXPECT_FALSE(QFile::exists(folder.File("AlarmFiles/2024-03-01.ALM")));
}

TEST_F(SystemLog, UnwritableEntryStillShowsInTheList)
{
    // Without the LogFiles folder the file write fails, yet the list still gets its row.
    QDir(folder.File("LogFiles")).removeRecursively();
    WriteSysLog("lost in the file", 1);
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_EQ(Rows().at(0).text, "lost in the file");
}

TEST_F(SystemLog, RowsCarryDateIconAndTimeWithoutTheBlank)
{
    WriteSysLog("Port opened", 2);
    ASSERT_EQ(Rows().size(), 1);
    // The row's time is "12:34:56", without the blank that the file line carries.
    EXPECT_EQ(Rows().at(0), (SysLogRow{"24-03-01", 2, "12:34:56", "Port opened"}));
}

TEST_F(SystemLog, LongTextWrapsOverRowsWithoutDateIconOrTime)
{
    // At width 60, 130 characters with no blank wrap to 60, 60 and 10. Only the first row carries
    // date, icon and time.
    SysLogList().SetWrapWidth(60);
    const QString text = QString(130, QLatin1Char('x'));
    WriteSysLog(text, 1);
    ASSERT_EQ(Rows().size(), 3);
    EXPECT_EQ(Rows().at(0), (SysLogRow{"24-03-01", 1, "12:34:56", QString(60, QLatin1Char('x'))}));
    EXPECT_EQ(Rows().at(1), (SysLogRow{"", 0, "", QString(60, QLatin1Char('x'))}));
    EXPECT_EQ(Rows().at(2), (SysLogRow{"", 0, "", QString(10, QLatin1Char('x'))}));
    // The file keeps the entry whole.
    EXPECT_EQ(folder.Read("LogFiles/2024-03-01.LOG"), "1;24-03-01;12:34:56 ;" + QByteArray(130, 'x') + "\r\n");
}

TEST_F(SystemLog, ListKeepsAtMostLogViewSizeRows)
{
    // Each entry fits one row here, so three rows are the three newest entries.
    Config().LogViewSize = 3;
    for (int i = 0; i < 5; ++i)
        WriteSysLog("Entry " + QString::number(i), 2);
    ASSERT_EQ(Rows().size(), 3);
    EXPECT_EQ(Rows().at(0).text, "Entry 2");
    EXPECT_EQ(Rows().at(2).text, "Entry 4");
}

TEST_F(SystemLog, LoadSysLogFileReadsBackWhatWasWritten)
{
    WriteSysLog(QString(60, QLatin1Char('-')), 0);
    WriteSysLog("Station started", 2);
    WriteSysLog("Editor failed; code 2", 3);
    WriteSysLog("alarm line", 5);
    // LoadSysLogFile replaces this row with what today's log file holds.
    SysLogList().SetRows({SysLogRow{"old", 1, "old", "old"}});

    LoadSysLogFile();
    const QString time = "12:34:56 ";  // the file's time field, blank included
    // The type 5 line went to the alarm file, so three rows come back, and rows read from the file
    // keep the time field's blank.
    ASSERT_EQ(Rows().size(), 3);
    EXPECT_EQ(Rows().at(0), (SysLogRow{"24-03-01", 0, time, QString(60, QLatin1Char('-'))}));
    EXPECT_EQ(Rows().at(1), (SysLogRow{"24-03-01", 2, time, "Station started"}));
    // Only the text before its first ";" comes back.
    EXPECT_EQ(Rows().at(2), (SysLogRow{"24-03-01", 3, time, "Editor failed"}));
}

TEST_F(SystemLog, LoadSysLogFileKeepsTheLastLogViewSizeRowsUnwrapped)
{
    // At width 20 the 50-character entry would fill three rows. Loading counts file lines instead,
    // so with LogViewSize 2 the last two entries are kept.
    SysLogList().SetWrapWidth(20);
    WriteSysLog(QString(50, QLatin1Char('a')), 1);
    WriteSysLog("second", 2);
    WriteSysLog("third", 2);
    Config().LogViewSize = 2;
    LoadSysLogFile();
    ASSERT_EQ(Rows().size(), 2);
    EXPECT_EQ(Rows().at(0).text, "second");
    EXPECT_EQ(Rows().at(1).text, "third");

    Config().LogViewSize = 10;
    // Loaded lines are not wrapped, so the 50-character text comes back as one row.
    LoadSysLogFile();
    ASSERT_EQ(Rows().size(), 3);
    EXPECT_EQ(Rows().at(0).text, QString(50, QLatin1Char('a')));
}

TEST_F(SystemLog, LoadSysLogFileWithoutTodaysFileLeavesTheList)
{
    // The clock moves to the next day, where no file exists yet, so LoadSysLogFile leaves the list
    // as it was.
    WriteSysLog("yesterday's", 2);
    SetNow(2024, 3, 2, 8, 0, 0);
    LoadSysLogFile();
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_EQ(Rows().at(0).text, "yesterday's");
}

class DatedFilePurge : public SystemLog {
protected:
    void SetUp() override
    {
        SystemLog::SetUp();
        // Of these ten names, only the yyyy-MM-dd.LOG ones are dated files. The prefixed name, the
        // letter O, the wrong field widths, the plain name and the other extension must survive
        // every purge here.
        for (const char* name : {"2024-01-31.LOG", "2024-03-01.LOG", "2024-03-02.LOG", "2024-03-30.LOG",
                                 "2024-03-31.LOG", "Traffic_2024-01-01.LOG", "notes.LOG", "2024-1-011.LOG",
                                 "2O24-01-01.LOG", "2024-01-01.TXT"})
            folder.Write(QString("LogFiles/") + name, "x\r\n");
    }

    QStringList Remaining() const
    {
        return QDir(folder.File("LogFiles")).entryList(QDir::Files, QDir::Name);
    }

    void Purge() { PurgeOldDatedFiles(folder.File("LogFiles/"), ".LOG"); }
};

TEST_F(DatedFilePurge, DefaultPeriodAtMidnight)
{
    // At midnight only 2024-01-31.LOG, 60 days old, is deleted under the default period.
    SetNow(2024, 3, 31, 0, 0, 0);
    Purge();
    // 2024-03-01 is exactly 30 days old and stays until noon; every other name is not a day's.
    EXPECT_EQ(Remaining(), QStringList({"2024-01-01.TXT", "2024-03-01.LOG", "2024-03-02.LOG", "2024-03-30.LOG",
                                        "2024-03-31.LOG", "2024-1-011.LOG", "2O24-01-01.LOG", "Traffic_2024-01-01.LOG",
                                        "notes.LOG"}));
}

TEST_F(DatedFilePurge, ThirtyDaysOldGoesAfterNoon)
{
    SetNow(2024, 3, 31, 12, 0, 0);
    Purge();
    EXPECT_TRUE(Remaining().contains("2024-03-01.LOG"));  // 30.5 days rounds to 30
    // One second later the age rounds past 30 and the file goes, while 2024-03-02 is still within
    // the period.
    SetNow(2024, 3, 31, 12, 0, 1);
    Purge();
    EXPECT_FALSE(Remaining().contains("2024-03-01.LOG"));
    EXPECT_TRUE(Remaining().contains("2024-03-02.LOG"));
}

TEST_F(DatedFilePurge, ZeroPeriodKeepsOnlyTodayUntilNoon)
{
    // With period 0, yesterday's file at 11:00 is over a day old and goes. Today's is under half a
    // day old, rounds to 0 and stays.
    Config().LogFileSavePeriod = 0;
    SetNow(2024, 3, 31, 11, 0, 0);
    Purge();
    EXPECT_FALSE(Remaining().contains("2024-03-30.LOG"));
    EXPECT_TRUE(Remaining().contains("2024-03-31.LOG"));
    SetNow(2024, 3, 31, 13, 0, 0);
    Purge();
    // Deleted; the report of that deletion starts the day's file again.
    const QString path = folder.File("LogFiles/2024-03-31.LOG");
    EXPECT_EQ(folder.Read("LogFiles/2024-03-31.LOG"),
              "2;24-03-31;13:00:00 ;" + GetText(1045).toUtf8() + " (" + path.toUtf8() + ")\r\n");
}

TEST_F(DatedFilePurge, NegativePeriodDeletesNothing)
{
    // A negative period turns purging off even for files years old, and no report line is written.
    Config().LogFileSavePeriod = -1;
    SetNow(2030, 1, 1, 12, 0, 0);
    const QStringList before = Remaining();
    Purge();
    EXPECT_EQ(Remaining(), before);
    EXPECT_FALSE(QFile::exists(folder.File("LogFiles/2030-01-01.LOG")));
}

TEST_F(DatedFilePurge, ReadOnlyFileIsDeletedAndReported)
{
    const QString path = folder.File("LogFiles/2024-01-31.LOG");
    // With only read bits set, the purge still removes the file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    SetNow(2024, 3, 31, 0, 0, 0);
    Purge();
    EXPECT_FALSE(QFile::exists(path));
    const QByteArray log = folder.Read("LogFiles/2024-03-31.LOG");
    // Today's file held one line already; one report follows it.
    const QList<QByteArray> lines = log.split('\n');
    ASSERT_EQ(lines.size(), 3) << log.constData();
    EXPECT_TRUE(lines.at(1).startsWith("2;24-03-31;00:00:00 ;")) << log.constData();
    EXPECT_TRUE(lines.at(1).endsWith(" (" + path.toUtf8() + ")\r")) << log.constData();
}

TEST_F(DatedFilePurge, ImpossibleDayCountsByDateArithmetic)
{
    // 2024-02-30 is 1 March 2024.
    folder.Write("AlarmFiles/2024-02-30.alm", "x\r\n");
    // Age comes from date arithmetic on the name's fields. 2024-02-30 therefore counts as 1 March,
    // 30 days old, and stays, while 2024-02-29, 31 days old, goes.
    folder.Write("AlarmFiles/2024-02-29.ALM", "x\r\n");
    SetNow(2024, 3, 31, 0, 0, 0);
    PurgeOldDatedFiles(folder.File("AlarmFiles/"), ".ALM");
    EXPECT_EQ(QDir(folder.File("AlarmFiles")).entryList(QDir::Files), QStringList({"2024-02-30.alm"}));
}

TEST_F(DatedFilePurge, DailyHousekeepingUsesTheClientFolders)
{
    State().IsNetworkClient = true;
    folder.Write("LogFiles_Client/2024-01-01.LOG", "x\r\n");
    folder.Write("AlarmFiles_Client/2024-01-01.ALM", "x\r\n");
    SetNow(2024, 3, 31, 0, 0, 0);
    // PurgeDailyLogFiles clears both client folders. 2024-01-31.LOG in the plain LogFiles folder
    // is 60 days old and still there, so that folder was not purged.
    PurgeDailyLogFiles();
    EXPECT_FALSE(QFile::exists(folder.File("LogFiles_Client/2024-01-01.LOG")));
    EXPECT_FALSE(QFile::exists(folder.File("AlarmFiles_Client/2024-01-01.ALM")));
    EXPECT_TRUE(Remaining().contains("2024-01-31.LOG"));
}

}  // namespace
