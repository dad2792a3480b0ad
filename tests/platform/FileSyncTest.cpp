#include "platform/FileSync.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each sync gives true on what exists and false with a reason on what does not.
TEST(FileSync, SyncsWhatExistsAndReportsWhatDoesNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("record.dat");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    ASSERT_EQ(written.write("x"), 1);
    written.close();
    const QString missing = dir.filePath("missing");

    const struct {
        const char* name;
        bool (*sync)(const QString&, QString*);
        QString present;
    } rows[] = {
        {"data", FileSync::SyncData, file},
        {"folder", FileSync::SyncFolder, dir.path()},
        {"file system", FileSync::SyncFileSystem, dir.path()},
    };
    for (const auto& row : rows) {
        QString error;
        EXPECT_TRUE(row.sync(row.present, &error)) << row.name << ": " << error.toStdString();
        EXPECT_FALSE(row.sync(missing, &error)) << row.name;
        EXPECT_FALSE(error.isEmpty()) << row.name;
    }
    // A file is no folder.
    EXPECT_FALSE(FileSync::SyncFileSystem(file));
}
