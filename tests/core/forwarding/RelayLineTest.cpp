/*
 * Checks how the relay line is numbered and opened from RelayPort and RelayBehaviour, using a
 * serial-device map in the settings file that CommPort reads. SetUp maps COM5 to a pseudo-terminal
 * and COM6 to a missing device, so a line that opens can be told from one that fails. TearDown
 * closes the relay line before the terminal's descriptors and then clears the settings path.
 */
#include "core/forwarding/RelayLine.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationReset.h"
#include "core/text/LanguageTexts.h"
#include "SysLogLines.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// COM5 is a pseudo-terminal, COM6 a device that does not exist.
class RelayLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // openpty gives both ends; COM5 points to the slave's device name.
        ASSERT_EQ(openpty(&m_master, &m_slave, nullptr, nullptr, nullptr), 0);
        const QString settings = m_data.Write(
            "Settings/Quelvar.INI", QStringLiteral("[SerialDevices]\r\nCOM5=%1\r\nCOM6=%2\r\n")
                                        .arg(QString::fromLocal8Bit(ttyname(m_slave)), m_data.File("no-such-tty"))
                                        .toLocal8Bit());
        CommPort::SetSettingsFile(settings);
    }

    void TearDown() override
    {
        // Closed before the descriptors so the line does not outlive the terminal it was opened
        // on.
        Relay().MSComm_Relay.SetPortOpen(false);
        CommPort::SetSettingsFile(QString());
        close(m_master);
        close(m_slave);
    }

    TempDataFolder m_data;
    int m_master = -1;
    int m_slave = -1;
};

TEST_F(RelayLineTest, OpenedWhenTheBehaviourAsksForIt)
{
    Config().RelayPort = 5;
    Config().RelayBehaviour = 1;
    Relay().Open();
    EXPECT_TRUE(Relay().MSComm_Relay.PortOpen());
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

TEST_F(RelayLineTest, LineThatStaysClosedIsLogged)
{
    Config().RelayPort = 6;
    Config().RelayBehaviour = 1;
    Relay().Open();
    EXPECT_FALSE(Relay().MSComm_Relay.PortOpen());
    EXPECT_EQ(Config().RelayPort, 6);
    // A failed open keeps the configured number and logs a type 1 entry naming COM6.
    EXPECT_EQ(SysLogEntries(), QStringList{"1;" + GetText(1046) + " (COM6)"});
}

TEST_F(RelayLineTest, StationResetClosesTheLineAndForgetsItsNumber)
{
    Config().RelayPort = 5;
    Config().RelayBehaviour = 1;
    Relay().Open();
    ASSERT_TRUE(Relay().MSComm_Relay.PortOpen());
    ResetStationState();
    // The reset closes the line and sets its number back to 1.
    EXPECT_FALSE(Relay().MSComm_Relay.PortOpen());
    EXPECT_EQ(Relay().MSComm_Relay.PortNumber(), 1);
    // The pseudo-terminal is free again: the line was closed, not left behind.
    CommPort::SetSettingsFile(m_data.File("Settings/Quelvar.INI"));
    CommPort other;
    ASSERT_TRUE(other.SetPortNumber(5));
    EXPECT_TRUE(other.SetPortOpen(true));
}

TEST_F(RelayLineTest, OnlyNumberedWithoutTheOpeningBehaviour)
{
    Config().RelayPort = 5;
    // Behaviour 0 sets the number without opening; port 0 opens nothing even with behaviour 1, and
    // neither case logs.
    Config().RelayBehaviour = 0;
    Relay().Open();
    EXPECT_EQ(Relay().MSComm_Relay.PortNumber(), 5);
    EXPECT_FALSE(Relay().MSComm_Relay.PortOpen());

    Config().RelayPort = 0;
    Config().RelayBehaviour = 1;
    Relay().Open();
    EXPECT_FALSE(Relay().MSComm_Relay.PortOpen());
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

}  // namespace
