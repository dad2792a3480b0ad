/*
 * Runs the built tobrel executable as a child process. SetUp copies it and the support library
 * from the test binary's folder into a temporary folder, then each test writes Tobrel.ini there,
 * starts the program offscreen and talks to it over TCP as a station would. One test checks the
 * modem answers and that SIGTERM gives a clean exit with the settings written back. The other
 * checks that a busy port ends the program with exit code 1 and leaves the settings file byte for
 * byte as written.
 */
#include "SocketReading.h"
#include "HeldTcpPort.h"
#include "TestSupport.h"

#include "platform/Wait.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The real program as a later end-to-end test will drive it: copied with the support library
// into a program folder of its own (its settings file lies beside the executable), started
// from the command line without a screen, stopped with SIGTERM.

namespace {

// One limit for process start, connecting, reading and finishing.
constexpr int WaitMs = 10000;

struct TobrelProcessTest : ::testing::Test {
    void SetUp() override
    {
        const QString bin = QCoreApplication::applicationDirPath() + "/";
        // An ASSERT in SetUp stops the test if either file is missing beside the test binary.
        for (const char* file : {"tobrel", "libquelvar.so"})
            ASSERT_TRUE(QFile::copy(bin + file, folder.filePath(file))) << file;
        // Makes the copy readable, writable and executable by the owner, so QProcess can start it.
        QFile(folder.filePath("tobrel")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void WriteIni(const QByteArray& text)
    {
        QFile file(folder.filePath("Tobrel.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadIni() const
    {
        QFile file(folder.filePath("Tobrel.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void Start(QProcess& process)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program start without a display, and XDG_CONFIG_HOME
        // keeps configuration lookups inside the temporary folder.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
        process.setProcessEnvironment(environment);
        process.setProgram(folder.filePath("tobrel"));
        process.start();
        ASSERT_TRUE(process.waitForStarted(WaitMs));
    }

    // A station's receiver port: connects as soon as the program listens.
    bool Connect(QTcpSocket& station, int port)
    {
        return ConnectWhenListening(station, static_cast<quint16>(port), WaitMs, 50);
    }

    QTemporaryDir folder;
};

TEST_F(TobrelProcessTest, ListensAnswersAsAModemAndSavesItsSettingsOnSigterm)
{
    const HeldTcpPort held;
    const int port = held.Number();
    // The general settings live in a section named after the local port text, so the same number
    // goes into both places.
    WriteIni("[Comms]\r\nPortType=1\r\nLocalPort=" + QByteArray::number(port) + "\r\n[General_" + QByteArray::number(port) +
             "]\r\nOption_ProtocolType=3\r\nText_Text=+4631000\r\n");
    QProcess tobrel;
    Start(tobrel);
    QTcpSocket station;
    ASSERT_TRUE(Connect(station, port));

    station.write("AT\r");
    // A bare AT gets OK; reading slot 1 with nothing stored gets the empty +CMGR answer, 15 bytes
    // plus the 6 of OK, 21 in all.
    EXPECT_EQ(ReceiveAtLeast(station, 6, WaitMs), "\r\nOK\r\n");
    station.write("AT+CMGR=1\r");
    EXPECT_EQ(ReceiveAtLeast(station, 21, WaitMs), "\r\n+CMGR: 0,,0\r\n\r\nOK\r\n");

    // On Unix terminate() sends SIGTERM; a normal exit with code 0 shows the program handled it.
    tobrel.terminate();
    ASSERT_TRUE(tobrel.waitForFinished(WaitMs));
    EXPECT_EQ(tobrel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tobrel.exitCode(), 0);
    const QByteArray ini = ReadIni();
    EXPECT_TRUE(ini.contains("Option_ProtocolType=3")) << ini.constData();
    EXPECT_TRUE(ini.contains("Text_Text=+4631000"));
    // The saved file keeps the values that were read and adds keys that were absent, such as the
    // wrap flag with its default 1.
    EXPECT_TRUE(ini.contains("Check_WrapWithSTXETX=1"));
}

TEST_F(TobrelProcessTest, WithNoFreePortItEndsWithTheMessageAndWritesNothing)
{
    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::Any, 0));
    const QByteArray ini = "[Comms]\r\nPortType=1\r\nLocalPort=" + QByteArray::number(busy.serverPort()) + "\r\n";
    WriteIni(ini);
    QProcess tobrel;
    Start(tobrel);
    ASSERT_TRUE(tobrel.waitForFinished(WaitMs));
    // The listen fails on the held port, so the program exits with 1 and prints the message on
    // standard error.
    EXPECT_EQ(tobrel.exitCode(), 1);
    EXPECT_TRUE(tobrel.readAllStandardError().contains("No more ports available for listen!"));
    // The file is unchanged, so nothing is saved on this path.
    EXPECT_EQ(ReadIni(), ini);
}

}  // namespace
