#include "ports/ConfirmationFile.h"

#include "ports/port/PortStationEvents.h"
#include "ports/port/cPort.h"

#include "core/events/EventStoreSync.h"
#include "core/text/AnsiTextFile.h"
#include "core/text/StringHelpers.h"
#include "intake/entry/AlarmEntry.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString FieldSeparator = QStringLiteral("|");

}  // namespace

QString ConfirmationFile::GetFolderOfPath(const QString& path)
{
    // A file's extension lies behind the last separator, so it never reaches the folder.
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return separator >= 0 ? path.left(separator + 1).toUpper() : QString();
}

bool ConfirmationFile::FolderUsable(const QString& path)
{
    const QString folder = GetFolderOfPath(path);
    const QFileInfo info(folder.isEmpty() ? QStringLiteral(".") : PathResolver::Resolve(folder));
    return info.isDir() && info.isWritable();
}

QString ConfirmationFile::WorkingName(const QString& path)
{
    return GetFolderOfPath(path) + QStringLiteral("Quelvar.$$$");
}

bool ConfirmationFile::Take(const QString& path, QStringList& lines)
{
    const QString working = PathResolver::Resolve(WorkingName(path));
    // QFile::rename never replaces an existing file, so a working file left over is kept.
    QFile::rename(PathResolver::Resolve(path), working);
    return AnsiTextFile::ReadLines(working, lines);
}

void ConfirmationFile::TakeIntoEvents(const cPort& port, const QString& path, const std::shared_ptr<bool>& waiting)
{
    if (*waiting)
        return;
    const quint64 before = EventStoreTicket();
    QStringList lines;
    if (!Take(path, lines))
        return;
    for (const QString& line : std::as_const(lines))
        RaiseConfirmationEvent(port, line);
    *waiting = true;
    const QString working = PathResolver::Resolve(WorkingName(path));
    WhenEventRecordsSettled(before, EventStoreTicket(),
                            [working, waiting = std::weak_ptr<bool>(waiting)](bool onDisk) {
                                const std::shared_ptr<bool> stillWaiting = waiting.lock();
                                if (!stillWaiting)
                                    return;
                                *stillWaiting = false;
                                if (onDisk)
                                    QFile::remove(working);
                            });
}

void ConfirmationFile::RaiseConfirmationEvent(const cPort& port, const QString& line)
{
    QStringList extra;
    for (int field = 4; field <= 8; ++field)
        extra << GetField(line, field, FieldSeparator);

    AlarmEntryArguments call = PortEventCall(port);
    call.ExtraText = extra.join(FieldSeparator);
    call.Originator = GetField(line, 3, FieldSeparator);
    call.IsAConfirmationSMS = true;
    AppendAlarm(call);
}
