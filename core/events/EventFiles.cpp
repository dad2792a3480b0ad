#include "core/events/EventFiles.h"

#include "core/log/EventStoreLog.h"
#include "core/settings/StationState.h"
#include "platform/PathResolver.h"

#include <QFile>

namespace EventFiles {

QString InDataFolder(const QString& name)
{
    return PathResolver::Resolve(State().DataFolder + QStringLiteral("Data/") + name);
}

QString EventsDat()
{
    return InDataFolder(QStringLiteral("Events.DAT"));
}

QString EventFolder()
{
    return InDataFolder(QStringLiteral("Events")) + u'/';
}

QString EventFile(qint32 number)
{
    return PathResolver::Resolve(EventFolder() + EventFileName(number));
}

QString EventFileName(qint32 number)
{
    return u'A' + (QStringLiteral("0000000") + QString::number(number)).right(7) + QStringLiteral(".eve");
}

std::optional<qint32> NumberOf(const QString& name)
{
    if (name.size() != 12 || (name[0] != u'A' && name[0] != u'a')
        || name.right(4).compare(QLatin1String(".eve"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    qint32 number = 0;
    for (int i = 1; i <= 7; ++i) {
        const char16_t digit = name[i].unicode();
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        number = number * 10 + (digit - u'0');
    }
    return number;
}

bool ReadWholeQuietly(const QString& path, QByteArray& bytes, QString& problem)
{
    QFile file(path);
    // Unbuffered: the whole file is wanted, so no buffer of the device's own is filled first.
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    problem = file.errorString();
    return false;
}

bool ReadWhole(const QString& path, QByteArray& bytes)
{
    QString problem;
    if (ReadWholeQuietly(path, bytes, problem))
        return true;
    EventStoreLog::Write(EventStoreLog::ReadFailed, EventStoreLog::Problem(path, problem), 1);
    return false;
}

}  // namespace EventFiles
