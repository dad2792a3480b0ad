// Settings files are read again only when they change; every way a file can change must
// be seen by the next read, however soon it comes.
#include "TestBasics.h"
#include "platform/FileStamp.h"
#include "platform/PathResolver.h"
#include "platform/Profile.h"
#include "platform/Wait.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace {

// The station keeps its settings files in "Settings/"; a file is never made where its folder is missing.
struct SettingsFolder : TempFolder {
    SettingsFolder() { QDir().mkpath(File("Settings")); }
};

// Until then a file is read again every time; only after it is its stamp what tells a change.
constexpr int SettleTimeoutMs = 10000;

bool WaitUntilSettled(const QString& path)
{
    return Wait::Until([&] { return StampOf(path).Settled(); }, SettleTimeoutMs);
}

struct timespec ModifiedTime(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mtim;
}

void SetModifiedTime(const QString& path, const struct timespec& time)
{
    const struct timespec times[2] = {time, time};
    EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

void Overwrite(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(text), text.size());
}

struct EditRow {
    const char* name;
    std::function<void(const QString& path, const QByteArray& text)> edit;
};

TEST(ProfileCache, AnotherProgramsEditIsSeenByTheNextRead)
{
    const EditRow rows[] = {
        {"in place, same length, times put back",
         [](const QString& path, const QByteArray& text) {
             const struct timespec before = ModifiedTime(path);
             Overwrite(path, text);
             SetModifiedTime(path, before);
         }},
        {"replaced by a rename, same length and times",
         [](const QString& path, const QByteArray& text) {
             const struct timespec before = ModifiedTime(path);
             const QString beside = path + ".new";
             Overwrite(beside, text);
             SetModifiedTime(beside, before);
             ASSERT_EQ(std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()), 0);
         }},
        {"truncated and written again", [](const QString& path, const QByteArray& text) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(text);
         }},
        {"deleted", [](const QString& path, const QByteArray&) { ASSERT_TRUE(QFile::remove(path)); }},
    };
    for (const EditRow& row : rows) {
        SCOPED_TRACE(row.name);
        SettingsFolder folder;
        const QString path = folder.Write("Settings/Quelvar.INI", "[General]\r\nPrio=4\r\n");
        ASSERT_TRUE(WaitUntilSettled(path));
        ASSERT_EQ(Profile::GetString("General", "Prio", "-", path), "4");
        ASSERT_EQ(Profile::GetString("General", "Prio", "-", path), "4");
        row.edit(path, "[General]\r\nPrio=7\r\n");
        const QString expected = QFile::exists(path) ? QStringLiteral("7") : QStringLiteral("-");
        EXPECT_EQ(Profile::GetString("General", "Prio", "-", path), expected);
        EXPECT_EQ(Profile::GetString("general", "prio", "-", path), expected);
    }
}

TEST(ProfileCache, TheStationsOwnWritesAreReadBack)
{
    SettingsFolder folder;
    const QString path = folder.Write("Settings/Quelvar.INI", "[General]\r\nNextAlarmId=1\r\nPrio=4\r\n");
    ASSERT_EQ(Profile::GetString("General", "Prio", "", path), "4");

    Profile::WriteStringDeferred("General", "NextAlarmId", "2", path, nullptr);
    Profile::WriteStringDeferred("General", "Quoted", " 'x' ", path, nullptr);
    EXPECT_EQ(Profile::GetString("General", "NextAlarmId", "", path), "2");
    EXPECT_EQ(Profile::GetString("General", "Quoted", "", path), "x") << "read back as the file will say";
    EXPECT_EQ(Profile::GetString("General", "Prio", "", path), "4");
    Profile::FlushDeferredWrites();
    EXPECT_EQ(Profile::GetString("General", "NextAlarmId", "", path), "2");

    ASSERT_TRUE(Profile::WriteString("General", "Prio", "5", path));
    EXPECT_EQ(Profile::GetString("General", "Prio", "", path), "5");
    Profile::WriteStringDeferred("General", QString(), QString(), path, nullptr);
    EXPECT_EQ(Profile::GetString("General", "Prio", "gone", path), "gone") << "section deleted";
    Profile::FlushDeferredWrites();
    EXPECT_EQ(Profile::GetString("General", "Prio", "gone", path), "gone");

    // Another program's edit right after the station's own write.
    Overwrite(path, "[General]\r\nPrio=9\r\n");
    EXPECT_EQ(Profile::GetString("General", "Prio", "", path), "9");
}

// One receive's reads see one version of each file; the next receive sees the edit, and the
// station's own writes are seen at once.
TEST(ProfileCache, ReadPassLooksOnceAndTheNextPassSeesTheEdit)
{
    SettingsFolder folder;
    const QString path = folder.Write("Settings/Quelvar.INI", "[General]\r\nPrio=4\r\nType=1\r\n");
    {
        const Profile::ReadPass outer;
        EXPECT_EQ(Profile::GetString("General", "Prio", "-", path), "4");
        Overwrite(path, "[General]\r\nPrio=6\r\nType=2\r\n");
        {
            const Profile::ReadPass inner;
            EXPECT_EQ(Profile::GetString("General", "Type", "-", path), "1") << "the version this pass began with";
        }
        EXPECT_EQ(Profile::GetString("General", "Prio", "-", path), "4");
        ASSERT_TRUE(Profile::WriteString("General", "Prio", "5", path));
        EXPECT_EQ(Profile::GetString("General", "Prio", "-", path), "5") << "the station's own write";
        EXPECT_EQ(Profile::GetString("General", "Type", "-", path), "2");
        Overwrite(path, "[General]\r\nPrio=7\r\nType=3\r\n");
        // A pass held open by a nested event loop.
        ASSERT_TRUE(Wait::Until([&] { return Profile::GetString("General", "Type", "-", path) == "3"; }, 5000));
    }
    Overwrite(path, "[General]\r\nPrio=8\r\nType=3\r\n");
    const Profile::ReadPass next;
    EXPECT_EQ(Profile::GetString("General", "Prio", "-", path), "8");
    EXPECT_EQ(Profile::GetString("General", "Missing", "-", folder.Path() + "Settings/quelvar.ini"), "-");
}

TEST(ProfileCache, FileOfAnotherCaseMadeAfterALookupIsFound)
{
    SettingsFolder folder;
    const QString wanted = folder.Path() + "Settings/PORT1.INI";
    ASSERT_TRUE(WaitUntilSettled(folder.Path() + "Settings"));
    EXPECT_EQ(PathResolver::Resolve(wanted), wanted) << "missing: kept as given";
    folder.Write("Settings/Port1.ini", "[General]\r\n");
    EXPECT_EQ(PathResolver::Resolve(wanted), folder.Path() + "Settings/Port1.ini");
    ASSERT_TRUE(QFile::rename(folder.Path() + "Settings/Port1.ini", folder.Path() + "Settings/port1.Ini"));
    EXPECT_EQ(PathResolver::Resolve(wanted), folder.Path() + "Settings/port1.Ini");
    ASSERT_TRUE(QFile::remove(folder.Path() + "Settings/port1.Ini"));
    EXPECT_EQ(PathResolver::Resolve(wanted), wanted);
}

// A file found missing in a pass is not looked at again in it, yet the station's own write
// that makes it is read back at once, and another program's removal by the next pass.
TEST(ProfileCache, AFileMissingInAPassIsReadOnceTheStationWritesIt)
{
    SettingsFolder folder;
    const QString path = folder.Path() + "Information/SIA/1234/Zones.SIA";
    {
        const Profile::ReadPass pass;
        EXPECT_EQ(Profile::GetString("General", "1", "-", path), "-");
        EXPECT_EQ(Profile::GetString("General", "2", "-", path), "-");
        ASSERT_TRUE(QDir().mkpath(folder.Path() + "Information/SIA/1234"));
        ASSERT_TRUE(Profile::WriteString("General", "1", "Front door", path));
        EXPECT_EQ(Profile::GetString("General", "1", "-", path), "Front door");
    }
    ASSERT_TRUE(QFile::remove(path));
    const Profile::ReadPass next;
    EXPECT_EQ(Profile::GetString("General", "1", "-", path), "-");
}

// Names from telegrams can ask for any number of files and keys: the cache fills up to its
// bounds and no further, and past them the values and another program's edits still read right.
TEST(ProfileCache, ValuesStayRightPastTheCachesBounds)
{
    SettingsFolder folder;
    const QString first = folder.Write("Zones/0.SIA", "[General]\r\n1=Door 0\r\n");
    for (int n = 1; n < 1500; ++n)
        folder.Write(QStringLiteral("Zones/%1.SIA").arg(n), "[General]\r\n1=Door " + QByteArray::number(n) + "\r\n");
    qsizetype mostFiles = 0;
    for (int n = 0; n < 1500; ++n) {
        const Profile::ReadPass pass;
        ASSERT_EQ(Profile::GetString("General", "1", "-", folder.Path() + QStringLiteral("Zones/%1.SIA").arg(n)),
                  QStringLiteral("Door %1").arg(n));
        mostFiles = std::max(mostFiles, Profile::CacheSize().files);
    }
    EXPECT_EQ(mostFiles, Profile::MaxCachedFiles);
    qsizetype mostValues = 0;
    for (int n = 0; n < 10000; ++n) {
        ASSERT_EQ(Profile::GetString("General", QString::number(n + 2), "-", first), "-");
        mostValues = std::max(mostValues, Profile::CacheSize().valuesOfOneFile);
    }
    EXPECT_EQ(mostValues, Profile::MaxCachedValuesPerFile);
    EXPECT_EQ(Profile::GetString("General", "1", "-", first), "Door 0");
    Overwrite(first, "[General]\r\n1=Gate 0\r\n");
    EXPECT_EQ(Profile::GetString("General", "1", "-", first), "Gate 0");
}

}  // namespace
