// "/I" and "/U" of the real program against a unit folder and a stand-in systemctl of the
// test's own: the unit's text, the calls made, the reports and the exit status.
#include "StationFixture.h"
#include "SystemctlStandIn.h"

#include "app/StartUp.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Each test runs the built program as a separate process against the station folder, with
// systemctl replaced through PATH, and inspects what the program left behind.
class ServiceModeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(station.LoadTexts()); }
    void TearDown() override { ResetState(); }

    QString UnitFile() const { return systemctl.UnitFolder() + "/quelvar.service"; }

    // The program with these switches; its exit status, with its standard error in `said`.
    int Run(const QStringList& switches)
    {
        StationProcess quelvar;
        // The environment sends the unit file into the test's unit folder, and PATH makes
        // systemctl resolve to the test's own program, whose calls TakeCalls returns.
        quelvar.extraEnvironment.insert("QUELVAR_UNIT_DIR", systemctl.UnitFolder());
        quelvar.extraEnvironment.insert("PATH", systemctl.Path());
        quelvar.Start(StationFixture::Program(), QStringList{station.PathArgument()} + switches, false);
        const int status = quelvar.Finished();
        // Standard error is read only after the process has finished.
        said = QString::fromLocal8Bit(quelvar.process.readAllStandardError());
        return status;
    }
    // Taking the calls also clears them, which is why a bare Calls() discards an installation's
    // calls before the next run.
    QString Calls() const { return systemctl.TakeCalls(); }
    QString UnitText() const
    {
        QFile file(UnitFile());
        // An empty string means the unit file is missing.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    StationFixture station;
    SystemctlStandIn systemctl;
    QString said;
};

TEST_F(ServiceModeTest, InstallWritesTheUnitEnablesItAndReportsSuccess)
{
    EXPECT_EQ(Run({"/I"}), int(StartExit::ServiceInstalled)) << said.toStdString();
    const QString unit = UnitText();
    EXPECT_TRUE(unit.startsWith("[Unit]\n"
                                "Description=Routes alarm events to Osmer Kvantor Quelvar clients\n"
                                "After=network.target\n"
                                "\n"
                                "[Service]\n"
                                "Type=simple\n"
                                "ExecStart=" + StationFixture::Program() + " /PATH:" + station.dir.path() + " /RunAsService\n"
                                "Restart=on-failure\n"
                                "RestartSec=10\n"))
        << unit.toStdString();
    EXPECT_TRUE(unit.endsWith("\n\n[Install]\nWantedBy=multi-user.target\n")) << unit.toStdString();
    // The daemon reload comes before enabling.
    EXPECT_EQ(Calls(), "daemon-reload\nenable quelvar.service\n");
    EXPECT_TRUE(said.endsWith("\nQuelvar service installation succeeded\n")) << said.toStdString();
    // Nothing of the station started: no start line in its log.
    EXPECT_FALSE(station.SysLog().contains(GetText(1014)));
}

TEST_F(ServiceModeTest, RemoveDisablesAndDeletesTheUnitAndReportsSuccess)
{
    // The assertion holds only because ServiceInstalled is the status 0.
    ASSERT_EQ(Run({"/I"}), 0);
    Calls();
    // The lowercase switch is accepted, and a successful removal returns the same status as an
    // installation.
    EXPECT_EQ(Run({"/u"}), int(StartExit::ServiceInstalled)) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(UnitFile()));
    // Removal reverses the order: it disables first and then reloads.
    EXPECT_EQ(Calls(), "disable quelvar.service\ndaemon-reload\n");
    EXPECT_TRUE(said.endsWith("\nQuelvar service uninstalled successfully\n")) << said.toStdString();
}

TEST_F(ServiceModeTest, BothSwitchesOnlyRemove)
{
    // Nothing is installed, so the removal fails, and no installation follows it.
    EXPECT_EQ(Run({"/I", "/U"}), int(StartExit::ServiceInstallFailed));
    EXPECT_TRUE(said.endsWith("Quelvar failed to uninstall as service\n")) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(UnitFile()));
    // No systemctl call is made when the unit file is missing.
    EXPECT_EQ(Calls(), "");
    // The reason, with the unit's path, goes to the station's system log.
    EXPECT_TRUE(station.SysLog().contains(GetText(5108) + ' ' + UnitFile() + ": no such unit file"));
}

TEST_F(ServiceModeTest, FailedEnableReportsTheFailureAndWhy)
{
    // Only the enable call fails; the reload before it still succeeds.
    systemctl.Fail("enable");
    EXPECT_EQ(Run({"/I"}), int(StartExit::ServiceInstallFailed));
    const QString why = GetText(5108) + " systemctl enable quelvar.service: exit code 1: Failed to enable unit";
    // Standard error ends with the reason line, followed by the failure report.
    EXPECT_TRUE(said.endsWith('\n' + why + "\nQuelvar failed to install as service\n")) << said.toStdString();
    EXPECT_TRUE(station.SysLog().contains(why));
    EXPECT_EQ(Calls(), "daemon-reload\nenable quelvar.service\n");
}

// systemd-analyze on a unit file: its exit status and what it said.
struct Analysis {
    int status = -1;
    QString said;
};

Analysis Analyze(const QStringList& arguments)
{
    // Merging the channels lets `said` hold both output and errors.
    QProcess analyze;
    analyze.setProcessChannelMode(QProcess::MergedChannels);
    analyze.start(QStringLiteral("systemd-analyze"), arguments);
    Analysis analysis;
    // A process that does not finish within 60 s, or does not exit normally, leaves the status at
    // -1.
    if (analyze.waitForFinished(60000) && analyze.exitStatus() == QProcess::NormalExit)
        analysis.status = analyze.exitCode();
    analysis.said = QString::fromUtf8(analyze.readAll());
    return analysis;
}

TEST_F(ServiceModeTest, UnitRunsAsTheDataFolderOwnerConfinedToItsFolderAndDevices)
{
    // The settings give two serial names on one device plus one line printer, and the unit must
    // allow each device only once.
    station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n"
                                          "[SerialDevices]\r\nCOM1=/dev/ttyUSB0\r\nCOM2=/dev/ttyUSB0\r\n"
                                          "[LinePrinters]\r\nLPT1=/dev/usb/lp3\r\n");
    const passwd* nobody = getpwnam("nobody");
    const bool root = geteuid() == 0;
    struct Owner {
        const char* name;
        bool run;
        uid_t uid;
    };
    // Whoever runs the test owns the folder; as root the folder is also given to nobody.
    const Owner owners[] = {
        {"root", root, 0},
        {"nobody", root && nobody, nobody ? nobody->pw_uid : 0},
        {"the test's own user", !root, geteuid()},
    };
    // Without systemd-analyze the unit checks still run; only the verification is skipped, and the
    // skip is reported at the end.
    const bool analyzer = !QStandardPaths::findExecutable(QStringLiteral("systemd-analyze")).isEmpty();
    for (const Owner& owner : owners) {
        if (!owner.run)
            continue;
        SCOPED_TRACE(owner.name);
        if (root) {
            // A folder given to nobody also gets nobody's group, while a root-owned folder stays
            // in group 0.
            const gid_t group = nobody && owner.uid ? nobody->pw_gid : 0;
            ASSERT_EQ(chown(QFile::encodeName(station.dir.path()).constData(), owner.uid, group), 0);
        }
        ASSERT_EQ(Run({"/I"}), int(StartExit::ServiceInstalled)) << said.toStdString();
        Calls();
        const QString unit = UnitText();
        const QFileInfo folder(station.dir.path());
        const QString account = "User=" + folder.owner() + "\nGroup=" + folder.group() + "\n";
        // The unit names a user and a group, the folder's owner and group, only when the owner is
        // not root.
        EXPECT_EQ(unit.contains(account), owner.uid != 0) << unit.toStdString();
        EXPECT_EQ(unit.contains("User="), owner.uid != 0) << unit.toStdString();
        for (const QString& line :
             {"ReadWritePaths=" + station.dir.path(), QString("DeviceAllow=/dev/ttyUSB0 rw"),
              QString("DeviceAllow=/dev/usb/lp3 rw"), QString("ProtectSystem=strict"), QString("NoNewPrivileges=yes"),
              QString("CapabilityBoundingSet="), QString("PrivateTmp=yes"), QString("UMask=0077"),
              QString("SystemCallFilter=@system-service"), QString("RestrictAddressFamilies=AF_UNIX AF_INET AF_INET6")})
            EXPECT_TRUE(unit.contains(u'\n' + line + u'\n')) << line.toStdString() << "\n" << unit.toStdString();
        // The two serial names map to the same device, yet it is allowed only once.
        EXPECT_EQ(unit.count("DeviceAllow=/dev/ttyUSB0"), 1);
        if (!analyzer)
            continue;
        const Analysis verify = Analyze({"verify", UnitFile()});
        EXPECT_EQ(verify.status, 0) << verify.said.toStdString();
        const Analysis security = Analyze({"security", "--offline=true", UnitFile()});
        const QRegularExpressionMatch exposure =
            QRegularExpression("Overall exposure level for quelvar.service: ([0-9.]+)").match(security.said);
        ASSERT_TRUE(exposure.hasMatch()) << security.said.toStdString();
        // The offline exposure score must be 4.0 or less, and it is recorded per owner in the
        // test's properties.
        EXPECT_LE(exposure.captured(1).toDouble(), 4.0) << security.said.toStdString();
        RecordProperty(std::string("exposure, folder of ") + owner.name, exposure.captured(1).toStdString());
    }
    if (!analyzer)
        GTEST_SKIP() << "systemd-analyze is not installed: the unit was not verified";
}

}  // namespace
