// The single event file held open between records: the records go to the file that is at
// its path now, also after a repair, a conversion or another program moved it away.
#include "TestSupport.h"

#include "core/events/EventsDatFile.h"
#include "core/settings/StationState.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

bool Append(const QByteArray& bytes)
{
    QString problem;
    QFile* file = EventsDatFile::Open(EventsDatFile::Missing::Create, problem);
    return file && file->seek(file->size()) && file->write(bytes) == bytes.size() && file->flush();
}

TEST(EventsDatFile, RecordsGoToTheFileAtThePathAfterItWasMovedAway)
{
    TempDataFolder folder;
    QString problem;
    EXPECT_EQ(EventsDatFile::Open(EventsDatFile::Missing::Fail, problem), nullptr);
    EXPECT_TRUE(problem.contains("Events.DAT")) << problem.toStdString();

    ASSERT_TRUE(Append("one"));
    ASSERT_TRUE(QFile::rename(folder.File("Data/Events.DAT"), folder.File("Data/Events.OLD")));
    EXPECT_EQ(EventsDatFile::Open(EventsDatFile::Missing::Fail, problem), nullptr);
    ASSERT_TRUE(Append("two"));
    EXPECT_EQ(folder.Read("Data/Events.OLD"), "one");
    EXPECT_EQ(folder.Read("Data/Events.DAT"), "two");

    // Replaced under the same name, as a repair does.
    folder.Write("Data/Events.new", "fresh");
    ASSERT_TRUE(QFile::remove(folder.File("Data/Events.DAT")));
    ASSERT_TRUE(QFile::rename(folder.File("Data/Events.new"), folder.File("Data/Events.DAT")));
    ASSERT_TRUE(Append("three"));
    EXPECT_EQ(folder.Read("Data/Events.DAT"), "freshthree");

    // Another data folder, without a reset of the held file.
    QDir().mkpath(folder.File("Other/Data"));
    State().DataFolder = folder.File("Other/");
    ASSERT_TRUE(Append("four"));
    EXPECT_EQ(folder.Read("Other/Data/Events.DAT"), "four");
    EXPECT_EQ(folder.Read("Data/Events.DAT"), "freshthree");
}

}  // namespace
