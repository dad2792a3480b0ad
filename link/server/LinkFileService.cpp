/*
 * File operations on paths already confined: writing a text file whole, giving a file's last
 * change as a Long, and listing the plain files that match a pattern.
 */
#include "link/server/LinkFileService.h"

#include "link/server/LinkFilePath.h"
#include "link/wire/LinkUnixTime.h"
#include "platform/Ansi.h"
#include "platform/DateValue.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <limits>

namespace LinkFileService {

bool WriteText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile writes to a temporary file, and commit replaces the target only if every write
    // succeeded, so a failed write leaves the old file as it was.
    file.write(Ansi::Encode(text) + "\r\n");
    return file.commit();
}

qint32 TimeStamp(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    const qint64 seconds = DateToUnixTime(DateValue::FromDateTime(info.lastModified()));
    // A file that exists never answers 0 or -1 ("no file"); a date a Long cannot carry
    // becomes the nearest one it can.
    return qint32(std::clamp<qint64>(seconds, 1, std::numeric_limits<qint32>::max()));
}

QString Scan(const QString& folder, const QString& pattern)
{
    QString names;
    for (const QString& name : PathResolver::ListFiles(folder, pattern)) {
        const QString path = folder + u'/' + name;
        // isFile drops folders, and StaysInside drops names whose link leads out of the folder.
        if (QFileInfo(path).isFile() && LinkFilePath::StaysInside(path, folder))
            names += name + u'|';
    }
    return names;
}

}  // namespace LinkFileService
