// Settings the entry reads for every event are cached per file; a change of the file, by
// another program or by the station itself, applies to the next event.
#include "TestSupport.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "intake/entry/AlarmEntry.h"
#include "intake/entry/AlarmEntryState.h"
#include "platform/Clock.h"
#include "platform/FileStamp.h"
#include "platform/Profile.h"
#include "platform/Wait.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr qint16 RobofonSlot = 1;

// A non-text event without port or caller priority: it takes the shared "NonTextDefaultPrio".
std::shared_ptr<const cAlarm> Enter()
{
    AlarmEntryArguments call{.ProtocolType = "Robofon", .DefaultAlarmCode = "10010412",
                             .TranslationNumberToUse = RobofonSlot};
    call.AlarmTime = QVariant::fromValue(Clock::Now());
    AppendAlarm(call);
    return EventStore().Alarms.back();
}

constexpr int SettleTimeoutMs = 10000;

// Until its stamp settles a file is read for every event; after that only a change reads it.
bool WaitUntilSettled(const QString& path)
{
    return Wait::Until([&] { return StampOf(path).Settled(); }, SettleTimeoutMs);
}

// Another program overwrites the file in place with text of the same length and puts its
// time of change back: only the inode's change time tells the versions apart.
void EditInPlaceKeepingTimes(const QString& path, const QByteArray& text)
{
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.size(), text.size());
    ASSERT_EQ(file.write(text), text.size());
    file.close();
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST(EntrySettingsChanges, ChangedDefaultPriorityAppliesToTheNextEvent)
{
    TempDataFolder folder;
    ResetEventStore();
    ResetEntryState();
    const QString path = folder.Write("Settings/Quelvar.INI", "[General]\r\nNonTextDefaultPrio=4\r\n");
    ASSERT_TRUE(WaitUntilSettled(path));
    EXPECT_EQ(Enter()->m_Prio, "4");
    EXPECT_EQ(Enter()->m_Prio, "4");

    EditInPlaceKeepingTimes(path, "[General]\r\nNonTextDefaultPrio=7\r\n");
    EXPECT_EQ(Enter()->m_Prio, "7") << "edited by another program";

    // As the settings editor saves a value.
    ASSERT_TRUE(Profile::WriteString("General", "NonTextDefaultPrio", "2", path));
    EXPECT_EQ(Enter()->m_Prio, "2") << "written by the station";

    ASSERT_TRUE(Profile::WriteString("General", "NonTextDefaultPrio", QString(), path));
    EXPECT_EQ(Enter()->m_Prio, "") << "removed";
    ResetEventStore();
    ResetEntryState();
}

TEST(EntrySettingsChanges, NextAlarmIdEditedByAnotherProgramNumbersTheNextEvent)
{
    TempDataFolder folder;
    ResetEventStore();
    ResetEntryState();
    const QString path = folder.Write("Settings/Quelvar.INI", "[General]\r\nNextAlarmId=100\r\n");
    EXPECT_EQ(Enter()->m_AlarmId, 100);
    EXPECT_EQ(Enter()->m_AlarmId, 101);
    Profile::FlushDeferredWrites();
    ASSERT_EQ(folder.Read("Settings/Quelvar.INI"), "[General]\r\nNextAlarmId=102\r\n");
    ASSERT_TRUE(WaitUntilSettled(path));
    EXPECT_EQ(Enter()->m_AlarmId, 102);
    Profile::FlushDeferredWrites();
    ASSERT_TRUE(WaitUntilSettled(path));
    EXPECT_EQ(Enter()->m_AlarmId, 103);
    Profile::FlushDeferredWrites();
    // The edit below keeps length and times; only a later change time than the write's tells it.
    ASSERT_TRUE(WaitUntilSettled(path));

    EditInPlaceKeepingTimes(path, "[General]\r\nNextAlarmId=500\r\n");
    EXPECT_EQ(Enter()->m_AlarmId, 500);
    ResetEventStore();
    ResetEntryState();
}

}  // namespace
