#pragma once

#include <QString>
#include <QtGlobal>

// What tells one version of a file or folder from the next without reading it: the inode
// and device (a file replaced by a rename), the size, and the times of the last change of
// contents and of the inode to the nanosecond (an edit in place within the same second).
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;

    // Whether any later change is sure to give another stamp. The file system's clock ticks
    // coarsely, so a change within a second of the last one could leave the times as they were.
    bool Settled() const;
};

FileStamp StampOf(const QString& path);
