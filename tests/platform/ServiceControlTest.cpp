// The systemd unit, its ExecStart words, install and removal against a stand-in systemctl,
// and the event-log lines.
#include "SystemctlStandIn.h"
#include "TestBasics.h"

#include "platform/ServiceControl.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <syslog.h>

namespace {

// One row: the raw word and the text it must become in the unit file.
struct WordCase {
    const char* word;
    const char* expected;
};

// systemd splits ExecStart on blanks, expands "%" specifiers and "$" variables and reads
// C escapes inside quotes.
const WordCase WordCases[] = {
    {"/opt/quelvar/quelvar", "/opt/quelvar/quelvar"},
    {"/RunAsService", "/RunAsService"},
    {"/PATH:/srv/alarm data", "\"/PATH:/srv/alarm data\""},
    {"/PATH:/srv/100%", "/PATH:/srv/100%%"},
    {"/PATH:/srv/$HOME", "/PATH:/srv/$$HOME"},
    {"/PATH:/srv/a\"b", "\"/PATH:/srv/a\\\"b\""},
    {"/PATH:/srv/a\\b", "\"/PATH:/srv/a\\\\b\""},
    {"/PATH:/srv/it's", "\"/PATH:/srv/it's\""},
    {"/PATH:/srv/a;b", "\"/PATH:/srv/a;b\""},
    {"/PATH:/srv/a\nb", "\"/PATH:/srv/a\\nb\""},
    {"/PATH:/srv/a\x01" "b", "\"/PATH:/srv/a\\x01b\""},
    {"", "\"\""},
};

TEST(ServiceControl, ExecStartWords)
{
    // Per the table, a word is quoted only when it holds a blank, a quote, a backslash, a
    // semicolon or a control character, and control characters become C escapes such as \n or
    // \x01. "%" and "$" are doubled without quoting, and an empty word becomes "".
    for (const WordCase& row : WordCases)
        EXPECT_EQ(ExecStartWord(QString::fromUtf8(row.word)), QString::fromUtf8(row.expected)) << row.word;
}

// Path settings expand "%" specifiers but no "$" variables.
TEST(ServiceControl, UnitPathWords)
{
    // Same rules as ExecStartWord except that "$" is left as is.
    const WordCase cases[] = {
        {"/srv/quelvar", "/srv/quelvar"},
        {"/srv/alarm data", "\"/srv/alarm data\""},
        {"/srv/100%", "/srv/100%%"},
        {"/srv/$HOME", "/srv/$HOME"},
        {"/srv/a\"b", "\"/srv/a\\\"b\""},
    };
    for (const WordCase& row : cases)
        EXPECT_EQ(UnitPathWord(QString::fromUtf8(row.word)), QString::fromUtf8(row.expected)) << row.word;
}

// SetUp points PATH only at systemctl.Path(), so Install and Uninstall run that program, and
// QUELVAR_UNIT_DIR sends the unit file into systemctl.UnitFolder(). TearDown puts PATH back and
// removes the variable, so tests after it see the environment without them.
class ServiceControlInstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(systemctl.Path()));
        qputenv("QUELVAR_UNIT_DIR", QFile::encodeName(units()));

        control.ServiceName = "Quelvar";
        control.DisplayName = "Quelvar";
        control.Description = "Routes alarm events to Osmer Kvantor Quelvar clients";
        control.Program = "/opt/quelvar/quelvar";
        control.Arguments = QStringList{"/PATH:/srv/alarm data", "/RunAsService"};
    }
    void TearDown() override
    {
        qputenv("PATH", savedPath);
        qunsetenv("QUELVAR_UNIT_DIR");
    }

    QString units() const { return systemctl.UnitFolder(); }
    static QString Read(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as a null text, so the comparison simply fails.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString Calls() const { return systemctl.TakeCalls(); }
    void Failing(const QByteArray& command) const { systemctl.Fail(command); }

    SystemctlStandIn systemctl;
    QTemporaryDir folder;
    QByteArray savedPath;
    ServiceControl control;
};

TEST_F(ServiceControlInstall, UnitFolderFromTheEnvironmentElseSystemd)
{
    EXPECT_EQ(ServiceControl::UnitFolder(), units());
    EXPECT_EQ(control.UnitPath(), units() + "/quelvar.service");
    qunsetenv("QUELVAR_UNIT_DIR");
    // Without the variable, the unit folder is systemd's /etc/systemd/system.
    EXPECT_EQ(ServiceControl::UnitFolder(), "/etc/systemd/system");
}

TEST_F(ServiceControlInstall, InstallWritesTheUnitReloadsAndEnables)
{
    control.User = "alarm";
    control.Group = "alarm";
    control.WritablePaths = QStringList{"/srv/alarm data"};
    control.Devices = QStringList{"/dev/ttyUSB0", "/dev/usb/lp1"};
    ASSERT_TRUE(control.Install()) << control.Problems().join('\n').toStdString();
    EXPECT_EQ(Read(units() + "/quelvar.service"),
              "[Unit]\n"
              "Description=Routes alarm events to Osmer Kvantor Quelvar clients\n"
              "After=network.target\n"
              "\n"
              "[Service]\n"
              "Type=simple\n"
              "ExecStart=/opt/quelvar/quelvar \"/PATH:/srv/alarm data\" /RunAsService\n"
              "Restart=on-failure\n"
              "RestartSec=10\n"
              "User=alarm\n"
              "Group=alarm\n"
              "UMask=0077\n"
              "NoNewPrivileges=yes\n"
              "CapabilityBoundingSet=\n"
              "AmbientCapabilities=\n"
              "ProtectSystem=strict\n"
              "ProtectHome=read-only\n"
              "PrivateTmp=yes\n"
              "PrivateIPC=yes\n"
              "RemoveIPC=yes\n"
              "KeyringMode=private\n"
              "ProtectKernelTunables=yes\n"
              "ProtectKernelModules=yes\n"
              "ProtectKernelLogs=yes\n"
              "ProtectControlGroups=yes\n"
              "ProtectClock=yes\n"
              "ProtectHostname=yes\n"
              "ProtectProc=invisible\n"
              "RestrictAddressFamilies=AF_UNIX AF_INET AF_INET6\n"
              "RestrictNamespaces=yes\n"
              "RestrictRealtime=yes\n"
              "RestrictSUIDSGID=yes\n"
              "LockPersonality=yes\n"
              "SystemCallFilter=@system-service\n"
              "SystemCallArchitectures=native\n"
              "DevicePolicy=closed\n"
              "ReadWritePaths=\"/srv/alarm data\"\n"
              "DeviceAllow=/dev/ttyUSB0 rw\n"
              "DeviceAllow=/dev/usb/lp1 rw\n"
              "DeviceAllow=char-ttyS rw\n"
              "DeviceAllow=char-usb w\n"
              "\n"
              "[Install]\n"
              "WantedBy=multi-user.target\n");
    // The mask 0x7777 keeps all of Qt's permission flags; the unit must be owner read-write and
    // readable by group and others.
    EXPECT_EQ(QFile::permissions(units() + "/quelvar.service") & 0x7777, QFile::ReadOwner | QFile::WriteOwner |
                                                                               QFile::ReadGroup | QFile::ReadOther |
                                                                               QFile::ReadUser | QFile::WriteUser);
    // The reload comes before the enable, so systemd knows the new unit by the time it is enabled.
    EXPECT_EQ(Calls(), "daemon-reload\nenable quelvar.service\n");
    EXPECT_TRUE(control.Problems().isEmpty());
}

TEST_F(ServiceControlInstall, ReloadThatFailsIsReportedButDoesNotDecide)
{
    // Where systemd does not run, the reload fails and the unit is still enabled.
    Failing("daemon-reload");
    // Install still returns true; the failed reload only adds a line to Problems.
    EXPECT_TRUE(control.Install());
    EXPECT_EQ(control.Problems(), QStringList{"systemctl daemon-reload: exit code 1: Failed to daemon-reload unit"});
}

TEST_F(ServiceControlInstall, EnableThatFailsFailsTheInstall)
{
    Failing("enable");
    EXPECT_FALSE(control.Install());
    EXPECT_EQ(control.Problems(), QStringList{"systemctl enable quelvar.service: exit code 1: Failed to enable unit"});
}

TEST_F(ServiceControlInstall, UnwritableUnitFolderFailsBeforeAnyCall)
{
    qputenv("QUELVAR_UNIT_DIR", QFile::encodeName(folder.filePath("missing")));
    // The missing folder makes the unit file write fail; there is one problem naming the unit
    // path, and no systemctl call is made.
    EXPECT_FALSE(control.Install());
    ASSERT_EQ(control.Problems().size(), 1);
    EXPECT_TRUE(control.Problems()[0].startsWith(folder.filePath("missing/quelvar.service: ")));
    EXPECT_EQ(Calls(), "");
}

TEST_F(ServiceControlInstall, MissingSystemctlFailsTheInstall)
{
    qputenv("PATH", QFile::encodeName(folder.filePath("empty")));
    EXPECT_FALSE(control.Install());
    // With no systemctl on PATH, both the reload and the enable fail, giving two problems; only
    // the enable failure makes Install return false.
    ASSERT_EQ(control.Problems().size(), 2);
    EXPECT_TRUE(control.Problems()[1].startsWith("systemctl enable quelvar.service: "));
}

TEST_F(ServiceControlInstall, UninstallDisablesRemovesAndReloads)
{
    ASSERT_TRUE(control.Install());
    Calls();
    EXPECT_TRUE(control.Uninstall());
    EXPECT_FALSE(QFile::exists(units() + "/quelvar.service"));
    // Order: the unit is disabled while its file still exists, the file is removed, and systemd is
    // reloaded afterwards.
    EXPECT_EQ(Calls(), "disable quelvar.service\ndaemon-reload\n");
}

TEST_F(ServiceControlInstall, UninstallWithoutAUnitFailsWithoutCalls)
{
    EXPECT_FALSE(control.Uninstall());
    // Without a unit file, Uninstall fails at once, with one problem naming the file, and makes no
    // systemctl call.
    EXPECT_EQ(control.Problems(), QStringList{units() + "/quelvar.service: no such unit file"});
    EXPECT_EQ(Calls(), "");
}

TEST(ServiceControl, EventLogTypesBecomeSyslogPriorities)
{
    QList<std::pair<int, QString>> lines;
    ServiceControl::SetEventLogWriter([&](int priority, const QString& text) { lines.append({priority, text}); });
    // Event types 4, 2 and 1 map to LOG_INFO, LOG_WARNING and LOG_ERR, and the text is passed on
    // unchanged, non-ASCII letters included.
    ServiceControl::LogEvent(4, "Quelvar 3.0.03 ß6 started");
    ServiceControl::LogEvent(2, "warning");
    ServiceControl::LogEvent(1, "error");
    ServiceControl::SetEventLogWriter({});
    EXPECT_EQ(lines, (QList<std::pair<int, QString>>{
                         {LOG_INFO, "Quelvar 3.0.03 ß6 started"}, {LOG_WARNING, "warning"}, {LOG_ERR, "error"}}));
}

}  // namespace
