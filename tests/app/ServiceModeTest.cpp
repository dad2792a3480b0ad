// "/I" and "/U" of the real program against a unit folder and a stand-in systemctl of the
// test's own: the unit's text, the calls made, the reports and the exit status.
#include "StationFixture.h"
#include "SystemctlStandIn.h"

#include "app/StartUp.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"

#include <gtest/gtest.h>

namespace {

class ServiceModeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(station.LoadTexts()); }
    void TearDown() override { ResetState(); }

    QString UnitFile() const { return systemctl.UnitFolder() + "/quelvar.service"; }

    // The program with these switches; its exit status, with its standard error in `said`.
    int Run(const QStringList& switches)
    {
        StationProcess quelvar;
        quelvar.extraEnvironment.insert("QUELVAR_UNIT_DIR", systemctl.UnitFolder());
        quelvar.extraEnvironment.insert("PATH", systemctl.Path());
        quelvar.Start(StationFixture::Program(), QStringList{station.PathArgument()} + switches, false);
        const int status = quelvar.Finished();
        said = QString::fromLocal8Bit(quelvar.process.readAllStandardError());
        return status;
    }
    QString Calls() const { return systemctl.TakeCalls(); }
    QString UnitText() const
    {
        QFile file(UnitFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    StationFixture station;
    SystemctlStandIn systemctl;
    QString said;
};

TEST_F(ServiceModeTest, InstallWritesTheUnitEnablesItAndReportsSuccess)
{
    EXPECT_EQ(Run({"/I"}), int(StartExit::ServiceInstalled)) << said.toStdString();
    EXPECT_EQ(UnitText(), "[Unit]\n"
                          "Description=Routes alarm events to Osmer Kvantor Quelvar clients\n"
                          "After=network.target\n"
                          "\n"
                          "[Service]\n"
                          "Type=simple\n"
                          "ExecStart=" + StationFixture::Program() + " /PATH:" + station.dir.path() + " /RunAsService\n"
                          "Restart=on-failure\n"
                          "RestartSec=10\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=multi-user.target\n");
    EXPECT_EQ(Calls(), "daemon-reload\nenable quelvar.service\n");
    EXPECT_TRUE(said.endsWith("\nQuelvar service installation succeeded\n")) << said.toStdString();
    // Nothing of the station started: no start line in its log.
    EXPECT_FALSE(station.SysLog().contains(GetText(1014)));
}

TEST_F(ServiceModeTest, RemoveDisablesAndDeletesTheUnitAndReportsSuccess)
{
    ASSERT_EQ(Run({"/I"}), 0);
    Calls();
    EXPECT_EQ(Run({"/u"}), int(StartExit::ServiceInstalled)) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(UnitFile()));
    EXPECT_EQ(Calls(), "disable quelvar.service\ndaemon-reload\n");
    EXPECT_TRUE(said.endsWith("\nQuelvar service uninstalled successfully\n")) << said.toStdString();
}

TEST_F(ServiceModeTest, BothSwitchesOnlyRemove)
{
    // Nothing is installed, so the removal fails, and no installation follows it.
    EXPECT_EQ(Run({"/I", "/U"}), int(StartExit::ServiceInstallFailed));
    EXPECT_TRUE(said.endsWith("Quelvar failed to uninstall as service\n")) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(UnitFile()));
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(station.SysLog().contains(GetText(5108) + ' ' + UnitFile() + ": no such unit file"));
}

TEST_F(ServiceModeTest, FailedEnableReportsTheFailureAndWhy)
{
    systemctl.Fail("enable");
    EXPECT_EQ(Run({"/I"}), int(StartExit::ServiceInstallFailed));
    const QString why = GetText(5108) + " systemctl enable quelvar.service: exit code 1: Failed to enable unit";
    EXPECT_TRUE(said.endsWith('\n' + why + "\nQuelvar failed to install as service\n")) << said.toStdString();
    EXPECT_TRUE(station.SysLog().contains(why));
    EXPECT_EQ(Calls(), "daemon-reload\nenable quelvar.service\n");
}

}  // namespace
