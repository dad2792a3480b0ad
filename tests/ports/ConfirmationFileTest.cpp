#include "TestSupport.h"

#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "intake/entry/AlarmEntryState.h"
#include "ports/ConfirmationFile.h"
#include "ports/port/cPort.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(ConfirmationFileTest, GetFolderOfPath)
{
    const struct {
        const char* path;
        const char* folder;
    } rows[] = {
        {"c:\\in\\conf.dat", "C:\\IN\\"},
        {"conf.dat", ""},
        {"C:\\A.B\\CONF", "C:\\A.B\\"},
        {"/srv/drop/Confirm.txt", "/SRV/DROP/"},
        {"/srv/drop.d/confirm", "/SRV/DROP.D/"},
        {"/home/first.last/drop/conf", "/HOME/FIRST.LAST/DROP/"},
        {"/home/first.last/drop/conf.d.txt", "/HOME/FIRST.LAST/DROP/"},
        {"c:\\in.x/out\\conf", "C:\\IN.X/OUT\\"},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ConfirmationFile::GetFolderOfPath(row.path), row.folder) << row.path;
}

class Confirmation : public ::testing::Test {
protected:
    void TearDown() override
    {
        ResetEventStore();
        ResetEntryState();
    }
    TempDataFolder folder;
};

// The upper-cased working name still finds the real folder. The working file stays for
// whoever takes the file's events to the disk.
TEST_F(Confirmation, FileIsTakenInLineOrderAndKeptUnderItsWorkingName)
{
    const QString path = folder.Write("drop/Confirm.txt", "1|2|3|0123|x|y\r\nA|B|C|0456|p|q|r|s|t|u\r\n");
    QStringList lines;
    ASSERT_TRUE(ConfirmationFile::Take(path, lines));
    EXPECT_EQ(lines, QStringList({"1|2|3|0123|x|y", "A|B|C|0456|p|q|r|s|t|u"}));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(QFile::remove(folder.File("drop/Quelvar.$$$")));
    lines.clear();
    EXPECT_FALSE(ConfirmationFile::Take(path, lines));
    EXPECT_TRUE(lines.isEmpty());
}

// A working file left from an earlier run is read first; the new file is not written over it
// and waits until the working file is gone.
TEST_F(Confirmation, LeftoverWorkingFileIsNeverOverwritten)
{
    const QString working = folder.Write("drop/Quelvar.$$$", "old\r\n");
    const QString path = folder.Write("drop/Confirm.txt", "new\r\n");
    QStringList lines;
    ASSERT_TRUE(ConfirmationFile::Take(path, lines));
    EXPECT_EQ(lines, QStringList({"old"}));
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_TRUE(QFile::remove(working));
    lines.clear();
    ASSERT_TRUE(ConfirmationFile::Take(path, lines));
    EXPECT_EQ(lines, QStringList({"new"}));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Confirmation, LineBecomesOneConfirmationEvent)
{
    cPort port;
    port.m_PortDescription = "Corvane drop";
    ConfirmationFile::RaiseConfirmationEvent(port, "a|b|c|0123|CODE|PROTO|ignored|TYPE|ID|beyond");
    ConfirmationFile::RaiseConfirmationEvent(port, "a|b|c|0123|x|y");
    ASSERT_EQ(EventStore().Alarms.size(), 2u);
    const cAlarm& event = *EventStore().Alarms.front();
    // Fields 4 to 8 of the line are the entry's extra text, counted again from 0.
    EXPECT_EQ(event.m_AlarmCodeToStore, "CODE");
    EXPECT_EQ(event.m_ProtocolType, "PROTO");
    EXPECT_EQ(event.m_TranslatedTypeCode, "TYPE");
    EXPECT_EQ(event.m_TranslatedIDCode, "ID");
    EXPECT_EQ(event.m_Originator, "0123");
    EXPECT_TRUE(event.m_IsAConfirmationSMS);
    EXPECT_EQ(event.m_PortDescription, "Corvane drop");
}

}  // namespace
