/*
 * Tests where alarm log lines go and how the copier is started. AppendAlarmLog writes to the
 * configured file itself when AlarmLogTarget::UsesSpool judges the target local; otherwise it
 * writes to AlarmLogFile.spl in the data folder. Either way it sets AlarmLogCopyCountdown to 0.
 * AlarmLogCopier::Tick counts the countdown down by the elapsed milliseconds and reloads it with
 * RepeatMs once it runs out, and Start runs the copier found in the data folder.
 */
#include "core/log/AlarmLog.h"

#include "TestSupport.h"
#include "core/log/AlarmLogCopier.h"
#include "core/log/AlarmLogTarget.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct SpoolCase {
    const char* name;
    const char* fileName;
    bool onNetwork;  // what the file-system check says of the target's folder
    bool spool;
};

class AlarmLogSpoolRule : public ::testing::TestWithParam<SpoolCase> {};

TEST_P(AlarmLogSpoolRule, ChoosesTheTarget)
{
    const SpoolCase& c = GetParam();
    // The file-system check is injected, so each case fixes what it reports.
    EXPECT_EQ(AlarmLogTarget::UsesSpool(QString::fromUtf8(c.fileName), [&](const QString&) { return c.onNetwork; }),
              c.spool);
}

// Only an absolute local path whose folder is not on a network file system is written directly,
// with blanks around it ignored. Shares in either slash style, relative names and drive letters go
// to the spool whatever the check says.
INSTANTIATE_TEST_SUITE_P(
    Names, AlarmLogSpoolRule,
    ::testing::Values(SpoolCase{"LocalPath", "/var/lib/quelvar/Alarm.LOG", false, false},
                      SpoolCase{"LocalPathWithBlanksAround", "  /var/lib/quelvar/Alarm.LOG ", false, false},
                      SpoolCase{"NetworkFileSystem", "/mnt/central/Alarm.LOG", true, true},
                      SpoolCase{"ShareWithBackslashes", "\\\\central\\logs\\Alarm.LOG", false, true},
                      SpoolCase{"ShareWithSlashes", "//central/logs/Alarm.LOG", false, true},
                      SpoolCase{"RelativeName", "Alarm.LOG", false, true},
                      SpoolCase{"WindowsDrive", "C:\\Alarm.LOG", false, true}),
    [](const ::testing::TestParamInfo<SpoolCase>& info) { return info.param.name; });

class AlarmLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Config().CreateLogFile = true;
        Config().AlarmLogFileName = folder.File("Alarm.LOG");
        // An odd starting value shows whether an append touched the countdown.
        State().AlarmLogCopyCountdown = 12345;
    }

    TempDataFolder folder;
};

TEST_F(AlarmLog, LocalFolderIsNoNetworkFileSystem)
{
    EXPECT_FALSE(AlarmLogTarget::IsOnNetworkFileSystem(folder.File("Alarm.LOG")));
    // A folder still to be made is judged by the nearest one that exists.
    EXPECT_FALSE(AlarmLogTarget::IsOnNetworkFileSystem(folder.File("not/yet/there/Alarm.LOG")));
}

TEST_F(AlarmLog, LocalTargetGetsTheLinesItself)
{
    AppendAlarmLog(QString::fromUtf8("2024-03-01 12:00:00;Büro;€"));
    AppendAlarmLog("second\r\nline");
    // Each line ends in CRLF, an embedded CRLF turns into two blanks, and each non-ASCII character
    // is written as a single byte.
    EXPECT_EQ(folder.Read("Alarm.LOG"), QByteArray("2024-03-01 12:00:00;B\xFCro;\x80\r\nsecond  line\r\n"));
    EXPECT_FALSE(QFile::exists(folder.File("AlarmLogFile.spl")));
    // The append sets the countdown to 0, so the next tick finds it run out.
    EXPECT_EQ(State().AlarmLogCopyCountdown, 0);
}

TEST_F(AlarmLog, ShareTargetGoesToTheSpool)
{
    Config().AlarmLogFileName = "//central/logs/Alarm.LOG";
    AppendAlarmLog("spooled");
    EXPECT_EQ(folder.Read("AlarmLogFile.spl"), QByteArray("spooled\r\n"));
    EXPECT_EQ(State().AlarmLogCopyCountdown, 0);
}

TEST_F(AlarmLog, NothingWithoutCreateLogFile)
{
    Config().CreateLogFile = false;
    AppendAlarmLog("not written");
    EXPECT_FALSE(QFile::exists(folder.File("Alarm.LOG")));
    EXPECT_FALSE(QFile::exists(folder.File("AlarmLogFile.spl")));
    EXPECT_EQ(State().AlarmLogCopyCountdown, 12345);
}

TEST_F(AlarmLog, CopierCountdownFollowsThePortTimer)
{
    State().AlarmLogCopyCountdown = 1500;
    // 1500 - 1000 leaves 500; the next tick runs it out, and it is reloaded with RepeatMs.
    AlarmLogCopier::Tick(1000);
    EXPECT_EQ(State().AlarmLogCopyCountdown, 500);
    AlarmLogCopier::Tick(1000);
    EXPECT_EQ(State().AlarmLogCopyCountdown, AlarmLogCopier::RepeatMs);

    AppendAlarmLog("line");
    AlarmLogCopier::Tick(1000);
    EXPECT_EQ(State().AlarmLogCopyCountdown, AlarmLogCopier::RepeatMs);

    Config().CreateLogFile = false;
    // Without CreateLogFile, Tick leaves the countdown alone.
    State().AlarmLogCopyCountdown = 100;
    AlarmLogCopier::Tick(1000);
    EXPECT_EQ(State().AlarmLogCopyCountdown, 100);
}

TEST_F(AlarmLog, MissingCopierIsIgnored)
{
    // With no copier in the data folder, Start reports false, a run-out countdown is still
    // reloaded, and nothing is written under LogFiles.
    EXPECT_FALSE(AlarmLogCopier::Start());
    State().AlarmLogCopyCountdown = 0;
    AlarmLogCopier::Tick(1000);
    EXPECT_EQ(State().AlarmLogCopyCountdown, AlarmLogCopier::RepeatMs);
    EXPECT_TRUE(QDir(folder.File("LogFiles")).isEmpty());
}

TEST_F(AlarmLog, CopierGetsTheNameAsOneArgumentWithoutAShell)
{
    // Shell words in the name must reach the copier unchanged.
    Config().AlarmLogFileName = "/srv/alarm logs/$(touch pwned);Alarm.LOG";
    // The script writes the argument count and the first argument to a temporary file, then
    // renames it, so the wait below never reads a half-written result.
    const QString copier = folder.Write(
        "QYCopy.exe", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/copied.tmp\"\n"
                      "mv \"$(dirname \"$0\")/copied.tmp\" \"$(dirname \"$0\")/copied.txt\"\n");
    QFile::setPermissions(copier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_TRUE(AlarmLogCopier::Start());
    ASSERT_TRUE(Wait::Until([&] { return QFile::exists(folder.File("copied.txt")); }, 10000));
    // A count of 1 with the name unchanged, and no file made by the command substitution, show
    // that the name was passed without a shell.
    EXPECT_EQ(folder.Read("copied.txt"), QByteArray("1|/srv/alarm logs/$(touch pwned);Alarm.LOG"));
    EXPECT_FALSE(QFile::exists(folder.File("pwned")));
}

}  // namespace
