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

namespace {

// A file too large for one frame is refused before it is read.
bool ReadAll(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxFileSize || !file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFile::NoError;
}

}  // namespace

QString ReadText(const QString& path)
{
    QByteArray bytes;
    if (!ReadAll(path, bytes) || bytes.isEmpty())
        return QString();
    QByteArray joined;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\r', start);
        if (end < 0)
            end = bytes.size();
        joined += bytes.mid(start, end - start) + "\r\n";
        start = end + 1;
        if (start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return Ansi::Decode(joined);
}

bool WriteText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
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
        if (QFileInfo(path).isFile() && LinkFilePath::StaysInside(path, folder))
            names += name + u'|';
    }
    return names;
}

QByteArray ReadBinary(const QString& path)
{
    QByteArray bytes;
    return ReadAll(path, bytes) ? bytes : QByteArray();
}

}  // namespace LinkFileService
