/*
 * Keeps one event file open in a process-wide holder. Open hands it out again while the path asked
 * for is unchanged and the file at that path still has the held device and inode; otherwise it
 * opens the file afresh. Close, or the registered reset callback, empties the holder, so the next
 * Open looks at the disk again.
 */
#include "core/events/EventsDatFile.h"

#include "core/events/EventFiles.h"
#include "core/log/EventStoreLog.h"
#include "core/settings/StationReset.h"
#include "platform/FileStamp.h"

#include <QFile>

#include <memory>

namespace {

struct HeldFile {
    // The path as asked for, before it was resolved; the resolver stats, so it is asked
    // only when the file is opened.
    QString wanted;
    FileStamp stamp;
    std::unique_ptr<QFile> file;
};

HeldFile& Held()
{
    static HeldFile held;
    return held;
}

const StateResetRegistration heldEventsDatReset([] { Held() = {}; });

bool StillTheHeldFile(const HeldFile& held, const QString& wanted)
{
    if (!held.file || held.wanted != wanted)
        return false;
    const FileStamp now = StampOf(held.file->fileName());
    // A file that was removed, or replaced under the same name, gives a missing or different
    // stamp, so it is opened again.
    return now.exists && now.device == held.stamp.device && now.inode == held.stamp.inode;
}

}  // namespace

namespace EventsDatFile {

QFile* Open(Missing missing, QString& problem)
{
    HeldFile& held = Held();
    const QString wanted = EventFiles::EventsDatAsNamed();
    if (StillTheHeldFile(held, wanted))
        return held.file.get();
    // The stale file is dropped before the new open, so a failed open leaves the holder empty.
    held = {};
    auto file = std::make_unique<QFile>(EventFiles::EventsDat());
    QIODevice::OpenMode mode = QIODevice::ReadWrite;
    // ExistingOnly makes the open fail instead of creating the file.
    if (missing == Missing::Fail)
        mode |= QIODevice::ExistingOnly;
    if (!file->open(mode)) {
        problem = EventStoreLog::Problem(file->fileName(), file->errorString());
        return nullptr;
    }
    held.wanted = wanted;
    held.stamp = StampOf(file->fileName());
    held.file = std::move(file);
    return held.file.get();
}

void Close()
{
    Held() = {};
}

}  // namespace EventsDatFile
