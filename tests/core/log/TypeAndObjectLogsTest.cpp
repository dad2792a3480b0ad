/*
 * Tests TypeAndObjectLogs. WriteTypeLog appends an event's fields to a file under
 * LogFiles/<translation>/<type code>/ named after the clock's current second. WriteObjectLog
 * appends a line built from ObjectLogFileFormat to a file in LogFiles/Objects named after the
 * translated ID code. Translation or type codes that cannot serve as a folder name are refused,
 * and each refusal goes to the system log as a type 3 entry. The fixture's clock reads its now
 * field, so a test moves time by assigning to it.
 */
#include "core/log/TypeAndObjectLogs.h"

#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/dispatch/DispatchTexts.h"
#include "core/text/LanguageTexts.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QDateTime At(int second)
{
    return QDateTime(QDate(2024, 5, 17), QTime(8, 30, second));
}

// The time stamp differs from the clock, so the 23-12-31 date in the line shows it comes from the
// event, not from now.
cAlarm Event()
{
    cAlarm alarm;
    alarm.m_TimeStamp = DateValue::FromDateTime(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
    alarm.m_ProtocolType = "SIA";
    alarm.m_TranslatedPrio = "2";
    alarm.m_TranslatedIDCode = "Bank; main hall";
    alarm.m_TranslatedTypeCode = "Burglary";
    alarm.m_AlarmCodeToStore = "1234 BA 007";
    alarm.m_TranslationFile = "Main";
    alarm.m_TypeCode = "BA";
    return alarm;
}

class TypeAndObjectLogFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::SetSource([this] { return now; });
        Config().ObjectLogFileFormat = "[Date]|[TrIDCode]|[ExtraText]";
        Config().ObjectLogFileDateFormat = "YYYY-MM-DD";
    }

    TempDataFolder folder;
    QDateTime now = At(5);
};

TEST_F(TypeAndObjectLogFiles, EventsOfOneTypeShareAFileWithinTheSameSecondOnly)
{
    cAlarm alarm = Event();
    TypeAndObjectLogs::WriteTypeLog(alarm);
    alarm.m_AlarmCodeToStore = "second";
    TypeAndObjectLogs::WriteTypeLog(alarm);
    now = At(6);
    alarm.m_AlarmCodeToStore = "third\r\nline";
    TypeAndObjectLogs::WriteTypeLog(alarm);

    // A type log line holds the event's date and time, protocol, priority, translated ID code with
    // its semicolon kept, translated type code and stored code, with line breaks turned to blanks.
    // The two writes in second :05 share one file; the write at :06 gets its own.
    EXPECT_EQ(folder.Read("LogFiles/Main/BA/20240517_083005.LOG"),
              "23-12-31;23:59:58;SIA;2;Bank; main hall;Burglary;1234 BA 007\r\n"
              "23-12-31;23:59:58;SIA;2;Bank; main hall;Burglary;second\r\n");
    EXPECT_EQ(folder.Read("LogFiles/Main/BA/20240517_083006.LOG"),
              "23-12-31;23:59:58;SIA;2;Bank; main hall;Burglary;third  line\r\n");
}

TEST_F(TypeAndObjectLogFiles, TypeLogFoldersAreFoundWithoutRegardToCase)
{
    // Existing folders whose names differ only in case are used instead of making Main/BA beside
    // them.
    ASSERT_TRUE(QDir().mkpath(folder.File("LogFiles/MAIN/ba")));
    TypeAndObjectLogs::WriteTypeLog(Event());
    EXPECT_TRUE(QFile::exists(folder.File("LogFiles/MAIN/ba/20240517_083005.LOG")));
    EXPECT_FALSE(QDir(folder.File("LogFiles/Main")).exists());
}

TEST_F(TypeAndObjectLogFiles, ReceivedCodesThatAreNoFileNameAreRefusedAndLogged)
{
    const QString refused = GetText(DispatchTexts::LogFileNameRefused);
    struct Row {
        const char* translation;
        const char* typeCode;
        const char* shown;
    };
    // Each row pairs a translation and a type code with the way the refused name shows in the log
    // entry. The cases are ".", "..", a path with separators, an empty code and a line break,
    // which shows as "?".
    const Row rows[] = {
        {"..", "BA", ".."},  {"Main", "../../x", "../../x"}, {"Main", "", ""},
        {"a\\b", "BA", "a\\b"}, {"Main", "B\nA", "B?A"},      {".", "BA", "."},
    };
    for (const Row& row : rows) {
        cAlarm alarm = Event();
        alarm.m_TranslationFile = row.translation;
        alarm.m_TypeCode = row.typeCode;
        // TypeLogFile gives a false result for a refused name, and WriteTypeLog then logs the
        // refusal; the check below confirms nothing was written.
        EXPECT_FALSE(TypeAndObjectLogs::TypeLogFile(alarm, Clock::Now())) << row.translation << "/" << row.typeCode;
        TypeAndObjectLogs::WriteTypeLog(alarm);
        EXPECT_TRUE(SysLogEntries().contains(QStringLiteral("3;") + refused + " (" + row.shown + ")"))
            << row.shown;
    }
    // No folder was made below the log folder (which holds the system log), none outside it.
    EXPECT_TRUE(QDir(folder.File("LogFiles")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFile::exists(folder.File("x")));
}

TEST_F(TypeAndObjectLogFiles, ObjectLogsAreNamedBySafeFileNameAndHoldTheExpandedLine)
{
    cAlarm alarm = Event();
    alarm.m_TranslatedIDCode = "Bank/Hall: 1?";
    alarm.m_ExtraText = "door\nopen";
    TypeAndObjectLogs::WriteObjectLog(alarm);
    TypeAndObjectLogs::WriteObjectLog(alarm);
    // The '/', ':' and '?' in the ID code become '_' in the file name, and the blank stays.
    EXPECT_EQ(TypeAndObjectLogs::ObjectLogFile(alarm), folder.File("LogFiles/Objects/Bank_Hall_ 1_.LOG"));
    EXPECT_EQ(folder.Read("LogFiles/Objects/Bank_Hall_ 1_.LOG"),
              "2023-12-31|Bank/Hall: 1?|door open\r\n2023-12-31|Bank/Hall: 1?|door open\r\n");
}

}  // namespace
