/*
 * Exercises CommPort, a serial-line object with settings text, handshaking, open and close,
 * buffered input and an OnComm event, against a Linux pseudo-terminal. SetUp opens a pty pair,
 * writes a settings file that maps COM5 to the slave device and COM7 to a path that never exists,
 * and points CommPort at that file. TearDown clears that file setting so that later tests get the
 * system line names. The master end plays the far device: helpers write to it, poll it for what
 * the port sent, and gather what the port receives through its receive events. Each test builds
 * its own CommPort, so no port state carries between tests.
 */
#include "platform/CommPort.h"
#include "platform/Wait.h"
#include "TestBasics.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// The number that the settings file maps to the pty slave.
constexpr int PtyPortNumber = 5;

// A pseudo-terminal pair whose slave is COM5 through a temporary main settings file;
// the test plays the far end of the line on the master.
class CommPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With null name, terminal settings and window size, openpty gives a pair with default
        // settings; if it fails, the test stops.
        ASSERT_EQ(openpty(&m_master, &m_slave, nullptr, nullptr, nullptr), 0);
        // With a non-blocking master, read in ReadFromLine returns at once when nothing has
        // arrived, so Wait::Until keeps polling instead of hanging.
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_slavePath = QString::fromLocal8Bit(ttyname(m_slave));
        // COM7 points at a name in the temporary folder that is never created, for the
        // missing-device test.
        WriteSettings(QStringLiteral("[SerialDevices]\r\nCOM%1=%2\r\nCOM7=%3\r\n")
                          .arg(PtyPortNumber)
                          .arg(m_slavePath, m_dir.filePath(QStringLiteral("no-such-tty"))));
        CommPort::SetSettingsFile(m_dir.filePath(QStringLiteral("Quelvar.INI")));
    }

    void TearDown() override
    {
        // After the reset, port numbers map to system lines again (5 gives /dev/ttyS4), as the
        // DevicePath test shows.
        CommPort::SetSettingsFile(QString());
        // The hang-up test closes the master itself and sets it to -1, so it is not closed twice.
        if (m_master >= 0)
            close(m_master);
        close(m_slave);
    }

    void WriteSettings(const QString& text)
    {
        QFile file(m_dir.filePath(QStringLiteral("Quelvar.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toLatin1());
    }

    bool OpenPty(CommPort& port, const QString& settings, int handshaking = CommPort::comNone)
    {
        // Number, settings and handshaking are set before the open. An InputLen of 0 makes Input
        // take everything waiting.
        port.SetPortNumber(PtyPortNumber);
        port.SetSettings(settings);
        port.SetHandshaking(handshaking);
        port.SetInputLen(0);
        return port.SetPortOpen(true);
    }

    void WriteToLine(const QByteArray& bytes)
    {
        // The whole array must go out in a single write.
        ASSERT_EQ(write(m_master, bytes.constData(), bytes.size()), bytes.size());
    }

    // What the port sent, once `count` bytes have arrived or the wait ran out.
    QByteArray ReadFromLine(int count)
    {
        QByteArray received;
        Wait::Until(
            [&] {
                char buffer[256];
                // Whatever has arrived is appended on each poll. After 5 s the loop stops with a
                // possibly short result, so a failing check shows what came.
                const ssize_t n = read(m_master, buffer, sizeof buffer);
                if (n > 0)
                    received.append(buffer, static_cast<int>(n));
                return received.size() >= count;
            },
            5000);
        return received;
    }

    // Everything the port receives, gathered on its receive events, once `count` bytes are in.
    static QByteArray ReceiveOnEvents(CommPort& port, int count)
    {
        QByteArray received;
        // The connection belongs to this local object, so it ends when the function returns and
        // the lambda cannot outlive the locals it references.
        QObject context;
        QObject::connect(&port, &CommPort::OnComm, &context, [&] {
            // Only receive events add bytes; other OnComm events are ignored.
            if (port.CommEvent() == CommPort::comEvReceive)
                received += port.Input();
        });
        Wait::Until([&] { return received.size() >= count; }, 5000);
        return received;
    }

    QTemporaryDir m_dir;
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

TEST_F(CommPortTest, PortNumberNamesTheDeviceOfItsSettingsKeyElseTheSystemLine)
{
    // A mapped number gives its configured device, and an unmapped number n gives /dev/ttyS(n-1):
    // 3 gives ttyS2.
    EXPECT_EQ(CommPort::DevicePath(PtyPortNumber), m_slavePath);
    EXPECT_EQ(CommPort::DevicePath(3), "/dev/ttyS2");
    CommPort::SetSettingsFile(QString());
    EXPECT_EQ(CommPort::DevicePath(PtyPortNumber), "/dev/ttyS4");
}

TEST_F(CommPortTest, BytesFromTheLineArriveWithTheReceiveEvent)
{
    CommPort port;
    ASSERT_TRUE(OpenPty(port, "9600,n,8,1")) << port.ErrorDescription().toStdString();
    ASSERT_TRUE(port.PortOpen());

    // Every byte value passes untouched: the line is raw, no echo, no CR/LF translation.
    QByteArray all;
    // Holds all 256 byte values, including CR, LF and the flow-control characters.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    WriteToLine(all);
    EXPECT_EQ(ReceiveOnEvents(port, all.size()), all);
    // The handler's Input calls have drained the buffer.
    EXPECT_EQ(port.InBufferCount(), 0);
}

TEST_F(CommPortTest, InputTakesWhatIsWaitingAndInputLenLimitsIt)
{
    CommPort port;
    ASSERT_TRUE(OpenPty(port, "9600,n,8,1"));
    QSignalSpy events(&port, &CommPort::OnComm);
    WriteToLine("ABCDEF");
    // Waiting until all six bytes are buffered makes the InputLen split below deterministic.
    ASSERT_TRUE(Wait::Until([&] { return port.InBufferCount() == 6; }, 5000));
    EXPECT_GE(events.count(), 1);

    // With InputLen 4, Input takes "ABCD" and leaves 2; after InputLen goes back to 0 it takes
    // "EF", and then there is nothing left.
    port.SetInputLen(4);
    EXPECT_EQ(port.Input(), "ABCD");
    EXPECT_EQ(port.InBufferCount(), 2);
    port.SetInputLen(0);
    EXPECT_EQ(port.Input(), "EF");
    EXPECT_EQ(port.Input(), "");
}

TEST_F(CommPortTest, OutputReachesTheLineEvenWhenThePortClosesRightAfter)
{
    CommPort port;
    ASSERT_TRUE(OpenPty(port, "19200,e,7,2", CommPort::comRTS));
    // The length is passed so that the NUL and 0xFF are sent as data.
    ASSERT_TRUE(port.Output(QByteArray("AT\r\0\xff", 5)));
    // Closing straight after Output must still let the pending bytes reach the far end.
    port.SetPortOpen(false);
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(ReadFromLine(5), QByteArray("AT\r\0\xff", 5));
}

TEST_F(CommPortTest, OutputOnAClosedPortFails)
{
    CommPort port;
    // The port was never opened.
    EXPECT_FALSE(port.Output("x"));
    EXPECT_NE(port.ErrorNumber(), 0);
}

// Every legal settings text and handshaking opens a pseudo-terminal, as it opens a real line.
TEST_F(CommPortTest, LegalSettingsAndHandshakingOpenTheLine)
{
    // The cases cover both cases of parity letter, 1.5 stop bits, 5 to 8 data bits and handshaking
    // values 0 to 3.
    const struct {
        const char* settings;
        int handshaking;
    } cases[] = {
        {"9600,n,8,1", 0},  {"9600,O,8,1", 1},  {"19200,e,7,2", 2}, {"115200,m,8,1", 3},
        {"1200,s,5,1.5", 0},  {"14400,n,8,1", 0}, {"256000,n,8,1", 0}, {"110,n,6,2", 1},
    };
    for (const auto& c : cases) {
        CommPort port;
        EXPECT_TRUE(OpenPty(port, c.settings, c.handshaking))
            << c.settings << " / " << c.handshaking << ": " << port.ErrorDescription().toStdString();
        EXPECT_TRUE(port.PortOpen()) << c.settings;
        EXPECT_EQ(port.ErrorNumber(), 0) << c.settings;
        // ASSERT stops the loop at the first case that cannot send.
        ASSERT_TRUE(port.Output("ok"));
        EXPECT_EQ(ReadFromLine(2), "ok") << c.settings;
    }
}

TEST_F(CommPortTest, BadSettingsTextIsAnErrorAndThePortStaysClosed)
{
    // Covers empty text, too few or too many fields, an unknown parity, a baud of 9601, 9 data
    // bits, 3 stop bits, a word as baud, and the wrong separator.
    for (const char* text : {"", "9600", "9600,n,8", "9600,x,8,1", "9601,n,8,1", "9600,n,9,1",
                             "9600,n,8,3", "fast,n,8,1", "9600,n,8,1,1", "9600;n;8;1"}) {
        CommPort port;
        port.SetPortNumber(PtyPortNumber);
        EXPECT_FALSE(port.SetSettings(text)) << text;
        EXPECT_EQ(port.ErrorNumber(), CommPort::comInvalidPropertyValue) << text;
        // The rejected text is still stored and read back, yet it keeps the port from opening.
        EXPECT_EQ(port.Settings(), text);
        EXPECT_FALSE(port.SetPortOpen(true)) << text;
        EXPECT_EQ(port.ErrorNumber(), CommPort::comInvalidPropertyValue) << text;
        EXPECT_FALSE(port.ErrorDescription().isEmpty());
        EXPECT_FALSE(port.PortOpen()) << text;
    }
}

TEST_F(CommPortTest, OpenPortTakesNewSettingsAndKeepsItsLineOnBadOnes)
{
    CommPort port;
    ASSERT_TRUE(OpenPty(port, "9600,n,8,1"));
    // The settings and the handshaking change while the line stays open.
    EXPECT_TRUE(port.SetSettings("19200,e,7,1")) << port.ErrorDescription().toStdString();
    EXPECT_TRUE(port.SetHandshaking(CommPort::comXOnXoff));
    // A rejected change sets the error but leaves the open line working with its last good
    // settings.
    EXPECT_FALSE(port.SetSettings("19200,e,7"));
    EXPECT_EQ(port.ErrorNumber(), CommPort::comInvalidPropertyValue);
    EXPECT_TRUE(port.PortOpen());
    ASSERT_TRUE(port.Output("still"));
    EXPECT_EQ(ReadFromLine(5), "still");
}

// The control took 4 data bits; no Linux line can, so the open fails with a reason.
TEST_F(CommPortTest, FourDataBitsAreValidTextButDoNotOpen)
{
    CommPort port;
    // "4" passes CommSettings parsing but fails at open, and the error description says why.
    EXPECT_FALSE(OpenPty(port, "9600,n,4,1"));
    EXPECT_FALSE(port.PortOpen());
    EXPECT_TRUE(port.ErrorDescription().contains("data bits"));
}

TEST_F(CommPortTest, BadHandshakingIsRefusedAndTheOldOneKept)
{
    CommPort port;
    EXPECT_TRUE(port.SetHandshaking(CommPort::comRTS));
    // 4 lies beyond the handshaking values 0 to 3 accepted elsewhere, so it is refused and comRTS
    // stays.
    EXPECT_FALSE(port.SetHandshaking(4));
    EXPECT_EQ(port.ErrorNumber(), CommPort::comInvalidPropertyValue);
    EXPECT_EQ(port.Handshaking(), CommPort::comRTS);
}

TEST_F(CommPortTest, MissingDeviceIsAnErrorThatNamesItAndThePortStaysClosed)
{
    CommPort port;
    // COM7 maps to the path that does not exist.
    port.SetPortNumber(7);
    port.SetSettings("9600,n,8,1");
    EXPECT_FALSE(port.SetPortOpen(true));
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(port.ErrorNumber(), CommPort::comInvalidPortNumber);
    EXPECT_TRUE(port.ErrorDescription().contains("no-such-tty")) << port.ErrorDescription().toStdString();

    // The error is not sticky: the next successful operation clears it.
    port.SetPortNumber(PtyPortNumber);
    // The number can change while the port is closed.
    EXPECT_TRUE(port.SetPortOpen(true));
    EXPECT_EQ(port.ErrorNumber(), 0);
    EXPECT_TRUE(port.ErrorDescription().isEmpty());
}

TEST_F(CommPortTest, OpenPortRefusesAnotherNumberAndASecondOpen)
{
    CommPort port;
    ASSERT_TRUE(OpenPty(port, "9600,n,8,1"));
    // While the port is open, a new number is refused and the old one stays.
    EXPECT_FALSE(port.SetPortNumber(1));
    EXPECT_EQ(port.ErrorNumber(), CommPort::comPortAlreadyOpen);
    EXPECT_EQ(port.PortNumber(), PtyPortNumber);
    EXPECT_FALSE(port.SetPortOpen(true));
    EXPECT_EQ(port.ErrorNumber(), CommPort::comPortAlreadyOpen);
    EXPECT_TRUE(port.PortOpen());
}

TEST_F(CommPortTest, ClosedPortOpensAgain)
{
    CommPort port;
    ASSERT_TRUE(OpenPty(port, "9600,n,8,1"));
    EXPECT_TRUE(port.SetPortOpen(false));
    EXPECT_FALSE(port.PortOpen());
    // Closing empties the input buffer.
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_EQ(port.Input(), "");
    ASSERT_TRUE(port.SetPortOpen(true));
    WriteToLine("again");
    EXPECT_EQ(ReceiveOnEvents(port, 5), "again");
}

// A line whose far end vanishes closes, so the owner sees it closed and can open it anew.
TEST_F(CommPortTest, LineThatHangsUpCloses)
{
    CommPort port;
    ASSERT_TRUE(OpenPty(port, "9600,n,8,1"));
    // Closing the master hangs up the slave; setting -1 keeps TearDown from closing it again.
    close(m_master);
    m_master = -1;
    // The port must notice the hang-up and close without being told to.
    EXPECT_TRUE(Wait::Until([&] { return !port.PortOpen(); }, 5000));
}

}  // namespace
