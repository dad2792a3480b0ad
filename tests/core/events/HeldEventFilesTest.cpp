#include "core/events/HeldEventFiles.h"

#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/events/EventStoreSync.h"
#include "core/events/HeldEventRecord.h"
#include "core/events/cAlarm.h"
#include "core/log/EventStoreLog.h"
#include "core/text/LanguageTexts.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<cAlarm> Held(qint32 id)
{
    auto alarm = std::make_shared<cAlarm>();
    alarm->m_AlarmId = id;
    alarm->m_AlarmCode = QStringLiteral("2002031%1").arg(id);
    return alarm;
}

std::vector<qint32> Ids(const std::vector<HeldEventFiles::Kept>& kept)
{
    std::vector<qint32> ids;
    for (const HeldEventFiles::Kept& one : kept)
        ids.push_back(one.alarm->m_AlarmId);
    return ids;
}

QStringList EntriesWith(EventStoreLog::Text text)
{
    return SysLogEntries().filter(GetText(text));
}

class HeldEventFilesTest : public ::testing::Test {
protected:
    QStringList Names() const { return QDir(HeldEventFiles::Folder()).entryList(QDir::Files, QDir::Name); }

    TempDataFolder folder;
};

TEST_F(HeldEventFilesTest, EachHeldEventIsAFileNotedForTheGroupSyncAndReadBackInTheOrderHeld)
{
    for (qint32 id : {7, 3, 5}) {
        const quint64 before = EventStoreTicket();
        const QString path = HeldEventFiles::Write(*Held(id));
        ASSERT_TRUE(QFileInfo::exists(path));
        // An answer waiting for the store's ticket waits for this file too.
        EXPECT_GT(EventStoreTicket(), before);
    }
    EXPECT_EQ(Names(), QStringList({"000000000001.held", "000000000002.held", "000000000003.held"}));
    EXPECT_EQ(Ids(HeldEventFiles::ReadAll()), (std::vector<qint32>{7, 3, 5}));

    ASSERT_TRUE(SyncEventStore());
    HeldEventFiles::Remove(HeldEventFiles::Folder() + "000000000002.held");
    EXPECT_EQ(Ids(HeldEventFiles::ReadAll()), (std::vector<qint32>{7, 5}));
    EXPECT_TRUE(SyncEventStore());
}

// A crash may leave a file cut short: it is logged once and set aside for a person to look at,
// so the next start neither reads nor logs it again, and no new file takes its name.
TEST_F(HeldEventFilesTest, DamagedFileIsLoggedOnceAndSetAsideAndNumbersGoOnAboveEveryName)
{
    folder.Write("Data/HeldResetEvents/000000000003.held", HeldEventRecord::Encode(*Held(2)));
    folder.Write("Data/HeldResetEvents/000000000009.held", HeldEventRecord::Encode(*Held(3)).chopped(1));
    folder.Write("Data/HeldResetEvents/000000000001.held", HeldEventRecord::Encode(*Held(1)));
    folder.Write("Data/HeldResetEvents/notes.txt", "not a held event");
    // Set aside by an earlier start, with the same name.
    folder.Write("Data/HeldResetEvents/000000000009.held.damaged", "older");

    EXPECT_EQ(Ids(HeldEventFiles::ReadAll()), (std::vector<qint32>{1, 2}));
    const QString aside = HeldEventFiles::Folder() + "000000000009.held.damaged2";
    const QStringList damaged = EntriesWith(EventStoreLog::HeldSetAside);
    ASSERT_EQ(damaged.size(), 1);
    EXPECT_TRUE(damaged[0].startsWith("1;" + GetText(EventStoreLog::HeldSetAside) + " " + aside + " (")) << damaged[0].toStdString();
    EXPECT_TRUE(EntriesWith(EventStoreLog::ReadFailed).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(aside));
    EXPECT_FALSE(QFileInfo::exists(HeldEventFiles::Folder() + "000000000009.held"));

    EXPECT_EQ(QFileInfo(HeldEventFiles::Write(*Held(4))).fileName(), "000000000010.held");
    EXPECT_EQ(Ids(HeldEventFiles::ReadAll()), (std::vector<qint32>{1, 2, 4}));
    EXPECT_EQ(EntriesWith(EventStoreLog::HeldSetAside).size(), 1);
}

// Past twelve digits the names grow: each is read back, in the order of its number, and the
// next number goes on above them.
TEST_F(HeldEventFilesTest, NamesPastTwelveDigitsAreReadBackInNumberOrder)
{
    folder.Write("Data/HeldResetEvents/1000000000000.held", HeldEventRecord::Encode(*Held(3)));
    folder.Write("Data/HeldResetEvents/999999999999.held", HeldEventRecord::Encode(*Held(2)));
    folder.Write("Data/HeldResetEvents/000000000007.held", HeldEventRecord::Encode(*Held(1)));
    // Not the writer's names: too few digits, a number past 64 bits, a sign.
    folder.Write("Data/HeldResetEvents/00000000007.held", HeldEventRecord::Encode(*Held(90)));
    folder.Write("Data/HeldResetEvents/99999999999999999999.held", HeldEventRecord::Encode(*Held(91)));
    folder.Write("Data/HeldResetEvents/+00000000007.held", HeldEventRecord::Encode(*Held(92)));

    EXPECT_EQ(Ids(HeldEventFiles::ReadAll()), (std::vector<qint32>{1, 2, 3}));
    EXPECT_EQ(QFileInfo(HeldEventFiles::Write(*Held(4))).fileName(), "1000000000001.held");
    EXPECT_EQ(Ids(HeldEventFiles::ReadAll()), (std::vector<qint32>{1, 2, 3, 4}));
}

TEST_F(HeldEventFilesTest, FileThatCannotBeWrittenIsLoggedAndItsGroupFails)
{
    // A file where the folder should be.
    folder.Write("Data/HeldResetEvents", "");
    EXPECT_TRUE(HeldEventFiles::Write(*Held(1)).isEmpty());
    // What answers the held event's telegram is refused.
    const quint64 ticket = EventStoreTicket();
    SyncEventStore();
    EXPECT_GE(EventStoreFailedTicket(), ticket);
    const QStringList failed = EntriesWith(EventStoreLog::WriteFailed);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].startsWith("1;"));
}

}  // namespace
