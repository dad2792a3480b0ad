#pragma once

#include <QString>

// Data already written to a file (by any handle) forced to the disk.
namespace FileSync {

// fdatasync of the file; false with the reason when it could not be done.
bool SyncData(const QString& path, QString* error = nullptr);

// fsync of a folder, so names created, renamed or removed in it survive a power loss.
bool SyncFolder(const QString& path, QString* error = nullptr);

// syncfs of the file system that holds the folder: everything written to it reaches the disk.
bool SyncFileSystem(const QString& folder, QString* error = nullptr);

}  // namespace FileSync
