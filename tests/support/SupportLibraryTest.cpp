/*
 * Tests SupportLibrary in three groups. CRC16 is checked against fixed values and against a
 * bitwise reference computed here. SendPRN is checked writing lines to a printer device named in
 * an ini file. The running-application registry is checked in a per-user file under
 * XDG_RUNTIME_DIR. Crc fails the test when CRC16 returns no value. RunningAppsTest points
 * XDG_RUNTIME_DIR at a temporary folder for each test and restores or unsets it afterwards.
 */
#include "platform/SupportLibrary.h"
#include "TestBasics.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// CRC-16/ARC the other way round: the non-reflected register with polynomial 0x8005 fed
// with mirrored bytes, the result mirrored back. Equal to the reflected form by theory only.
unsigned Mirror(unsigned value, int bits)
{
    // Reverses the lowest `bits` bits and drops any higher ones: Mirror(0b0001, 4) is 0b1000.
    unsigned result = 0;
    for (int i = 0; i < bits; ++i)
        if (value & (1u << i))
            result |= 1u << (bits - 1 - i);
    return result;
}

quint16 ReferenceCrc(const QByteArray& data)
{
    // The register starts at zero and gets no final XOR, so an empty input gives 0x0000.
    unsigned crc = 0;
    for (char c : data) {
        // The mirrored byte is XORed into the top eight bits of the 16-bit register.
        crc ^= Mirror(static_cast<unsigned char>(c), 8) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? ((crc << 1) ^ 0x8005) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    return static_cast<quint16>(Mirror(crc, 16));
}

quint16 Crc(const QByteArray& data)
{
    const std::optional<quint16> crc = SupportLibrary::CRC16(data);
    EXPECT_TRUE(crc.has_value()) << "libquelvar.so not loaded";
    // Zero is returned only so the caller can go on; the missing library has already failed the
    // test.
    return crc.value_or(0);
}

}  // namespace

TEST(SupportLibrary, Crc16CheckValue)
{
    // The nine ASCII digits are the usual check input, and both implementations must give 0xBB3D.
    EXPECT_EQ(Crc("123456789"), 0xBB3D);
    EXPECT_EQ(ReferenceCrc("123456789"), 0xBB3D);
}

TEST(SupportLibrary, Crc16Table)
{
    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.append(char(b));
    const std::pair<QByteArray, int> known[] = {
        {QByteArray(), 0x0000},
        {"A", 0x30C0},
        {"123456789", 0xBB3D},
        {QByteArray("\xFF\xFF", 2), 0xB001},
        {allBytes, 0xBAD3},
    };
    for (const auto& [frame, expected] : known) {
        // The trace names the frame by its first 20 bytes in hex.
        SCOPED_TRACE(frame.toHex().left(40).toStdString());
        EXPECT_EQ(Crc(frame), expected);
        EXPECT_EQ(ReferenceCrc(frame), expected);
    }
    // Zero bytes and bytes above 127 inside a frame, as telegrams carry them.
    const QByteArray frames[] = {
        QByteArray("\x00", 1),
        QByteArray("\x00\x00\x00", 3),
        QByteArray("\x02\x10\x00\x80\x7F\xFE\x03", 7),
        QByteArray("\x01" "0123" "\x00" "E130 01 004" "\x17\xAA", 19),
        allBytes.repeated(4),
    };
    for (const QByteArray& frame : frames) {
        SCOPED_TRACE(frame.toHex().left(40).toStdString());
        EXPECT_EQ(Crc(frame), ReferenceCrc(frame));
    }
}

TEST(SupportLibrary, Crc16RefusesEverySingleBitChange)
{
    const QByteArray frame("\x02" "1234" "\x00\x81" "E602 000" "\xFF\x03", 17);
    const quint16 good = Crc(frame);
    // 17 bytes give 136 single-bit flips, and each must change the CRC.
    for (int bit = 0; bit < frame.size() * 8; ++bit) {
        QByteArray changed = frame;
        // Flips bit `bit % 8` of byte `bit / 8`, so all bits of every byte are covered in turn.
        changed[bit / 8] = char(changed[bit / 8] ^ (1 << (bit % 8)));
        EXPECT_NE(Crc(changed), good) << "bit " << bit;
    }
}

TEST(SupportLibrary, SendPRNAppendsToTheConfiguredDevice)
{
    TempFolder folder;
    // The device is a plain file in the temporary folder, so the written bytes can be read back.
    const QString device = folder.File("lp-out.bin");
    const QString settings =
        folder.Write("Settings/Quelvar.INI", "[General]\r\nA=1\r\n[LinePrinters]\r\nLPT1=" + device.toUtf8() +
                                                 "\r\nLPT2=" + folder.File("no-such-folder/lp").toUtf8() + "\r\n");

    // Each call is one line, ended here: PC-8 bytes go out raw, a line that holds its own
    // line end gets another.
    EXPECT_EQ(SupportLibrary::SendPRN("Alarm \x8E\x99 1", 0, settings), qint16(1));
    EXPECT_EQ(SupportLibrary::SendPRN("Reset", 0, settings), qint16(1));
    // An empty line still writes its CRLF.
    EXPECT_EQ(SupportLibrary::SendPRN("", 0, settings), qint16(1));
    EXPECT_EQ(SupportLibrary::SendPRN("Own\n", 0, settings), qint16(1));
    EXPECT_EQ(folder.Read("lp-out.bin"), QByteArray("Alarm \x8E\x99 1\r\nReset\r\n\r\nOwn\n\r\n"));

    // A device that cannot be opened, and a printer number below 0.
    EXPECT_EQ(SupportLibrary::SendPRN("x\r\n", 1, settings), qint16(0));
    EXPECT_EQ(SupportLibrary::SendPRN("x\r\n", -1, settings), qint16(0));
    // A failed open must not create the missing folder.
    EXPECT_FALSE(QFile::exists(folder.File("no-such-folder/lp")));
}

namespace {

class RunningAppsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        // Saved before the override so TearDown can put it back.
        previous = qgetenv("XDG_RUNTIME_DIR");
        // Recorded separately because qgetenv gives an empty array both for an unset variable and
        // for an empty one.
        hadPrevious = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (hadPrevious)
            qputenv("XDG_RUNTIME_DIR", previous);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    QString RegistrationFile() const
    {
        // The registry file name carries the user id, so users do not share counts.
        return runtime.path() + QString("/quelvar-running-%1").arg(getuid());
    }

    QTemporaryDir runtime;
    QByteArray previous;
    bool hadPrevious = false;
};

}  // namespace

TEST_F(RunningAppsTest, RegisterAndUnregister)
{
    // Counts are kept per first argument; -1 as the second argument registers, 0 unregisters, and
    // the new count is returned.
    EXPECT_EQ(SupportLibrary::GetRunningApps(1), 0);
    EXPECT_EQ(SupportLibrary::SetRunningApps(1, -1), 1);
    EXPECT_EQ(SupportLibrary::GetRunningApps(1), 1);
    // Registering under 1 leaves the count for 2 at zero.
    EXPECT_EQ(SupportLibrary::GetRunningApps(2), 0);
    // Registering twice counts this process once.
    EXPECT_EQ(SupportLibrary::SetRunningApps(1, -1), 1);
    EXPECT_EQ(SupportLibrary::GetRunningApps(1), 1);
    EXPECT_TRUE(QFile::exists(RegistrationFile()));

    EXPECT_EQ(SupportLibrary::SetRunningApps(1, 0), 0);
    EXPECT_EQ(SupportLibrary::GetRunningApps(1), 0);
}

// A station that died without unregistering no longer counts; another live one does.
TEST_F(RunningAppsTest, OnlyLiveProcessesCount)
{
    QProcess finished;
    qint64 deadPid = 0;
    // The PID is captured on start because it is no longer available once the process has
    // finished.
    QObject::connect(&finished, &QProcess::started, [&] { deadPid = finished.processId(); });
    finished.start("true", {});
    ASSERT_TRUE(finished.waitForFinished(10000));
    ASSERT_GT(deadPid, 0);

    QFile file(RegistrationFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Entries are "number pid" lines: one dead process, the test's parent process, which is still
    // running, and a line that cannot be parsed.
    file.write("1 " + QByteArray::number(deadPid) + "\n1 " + QByteArray::number(qint64(getppid())) +
               "\ngarbage\n");
    file.close();

    // Only the live parent counts; the dead entry and the unparsable line are ignored.
    EXPECT_EQ(SupportLibrary::GetRunningApps(1), 1);
    EXPECT_EQ(SupportLibrary::SetRunningApps(1, -1), 2);
    // Unregistering removes this process and leaves the parent.
    EXPECT_EQ(SupportLibrary::SetRunningApps(1, 0), 1);
    file.open(QIODevice::ReadOnly);
    // Rewriting the file drops the dead process's entry.
    EXPECT_FALSE(file.readAll().contains("1 " + QByteArray::number(deadPid) + "\n"));
}
