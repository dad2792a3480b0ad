/*
 * Reads, time-stamps and writes object files directly under the shared folder named in the station
 * state, and creates folders there. Each relative path is first resolved through PathResolver.
 */
#include "dialogs/LocalObjectFiles.h"

#include "core/log/SystemLog.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "core/text/OutsideName.h"
#include "link/server/LinkFileService.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint32 FileTooLargeText = 5675;

}  // namespace

QString LocalObjectFiles::FullPath(const QString& relativePath)
{
    return PathResolver::Resolve(State().SharedFolder + relativePath);
}

ObjectFiles::Result LocalObjectFiles::Read(const QString& relativePath, QByteArray& bytes)
{
    bytes.clear();
    QFile file(FullPath(relativePath));
    // An absent file is Missing, while one that exists but cannot be opened or fully read is
    // Failed.
    if (!file.exists())
        return Result::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return Result::Failed;
    // The bound the server keeps for its clients: no file in the shared folder takes more.
    if (file.size() > LinkFileService::MaxFileSize) {
        // Logged with the language text and the printable path before failing.
        WriteSysLog(GetText(FileTooLargeText) + QStringLiteral(" (") + OutsideName::Printable(relativePath) + u')', 3);
        return Result::Failed;
    }
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? Result::Done : Result::Failed;
}

DateValue LocalObjectFiles::TimeStamp(const QString& relativePath)
{
    const QFileInfo info(FullPath(relativePath));
    // An absent file gives an empty date value.
    return info.exists() ? DateValue::FromDateTime(info.lastModified()) : DateValue();
}

ObjectFiles::Result LocalObjectFiles::Write(const QString& relativePath, const QByteArray& bytes)
{
    // A reader never sees half a log, and a failed write leaves the old one.
    QSaveFile file(FullPath(relativePath));
    // A short write is Failed, and without commit the temporary file is dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return Result::Failed;
    return file.commit() ? Result::Done : Result::Failed;
}

void LocalObjectFiles::MakeFolder(const QString& relativePath)
{
    // Creates every missing folder along the path; the outcome is not reported.
    QDir().mkpath(FullPath(relativePath));
}
