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

// The upper-cased working name still finds the real folder.
TEST_F(Confirmation, FileIsTakenInLineOrderAndRemoved)
{
    const QString path = folder.Write("drop/Confirm.txt", "1|2|3|0123|x|y\r\nA|B|C|0456|p|q|r|s|t|u\r\n");
    EXPECT_EQ(ConfirmationFile::Take(path), QStringList({"1|2|3|0123|x|y", "A|B|C|0456|p|q|r|s|t|u"}));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(folder.File("drop/Quelvar.$$$")));
    EXPECT_TRUE(ConfirmationFile::Take(path).isEmpty());
}

// A working file left from an earlier run is read first; the new file is not written over it
// and waits for the next run.
TEST_F(Confirmation, LeftoverWorkingFileIsNeverOverwritten)
{
    folder.Write("drop/Quelvar.$$$", "old\r\n");
    const QString path = folder.Write("drop/Confirm.txt", "new\r\n");
    EXPECT_EQ(ConfirmationFile::Take(path), QStringList({"old"}));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(ConfirmationFile::Take(path), QStringList({"new"}));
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
