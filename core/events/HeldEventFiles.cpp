#include "core/events/HeldEventFiles.h"

#include "core/events/EventFiles.h"
#include "core/events/EventStoreSync.h"
#include "core/events/HeldEventRecord.h"
#include "core/events/cAlarm.h"
#include "core/log/EventStoreLog.h"
#include "core/settings/StationReset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

constexpr int HeldNumberDigits = 12;
const QString HeldExtension = QStringLiteral(".held");

// The number the next file gets; found from the folder at its first use.
std::optional<quint64> NextHeldNumber;

const StateResetRegistration resetNextHeldNumberRegistration([] { NextHeldNumber.reset(); });

std::optional<quint64> HeldNumberOf(const QString& name)
{
    if (name.size() != HeldNumberDigits + HeldExtension.size() || !name.endsWith(HeldExtension, Qt::CaseInsensitive))
        return std::nullopt;
    quint64 number = 0;
    for (int i = 0; i < HeldNumberDigits; ++i) {
        const char16_t digit = name[i].unicode();
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        number = number * 10 + (digit - u'0');
    }
    return number;
}

QString HeldNameOf(quint64 number)
{
    return QStringLiteral("%1").arg(number, HeldNumberDigits, 10, QLatin1Char('0')) + HeldExtension;
}

struct ListedHeld {
    quint64 number;
    QString name;
};

// The held files of the folder by number; the next number is set above them all.
std::vector<ListedHeld> ListHeldFolder(const QString& folder)
{
    std::vector<ListedHeld> listed;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System)) {
        if (const std::optional<quint64> number = HeldNumberOf(name))
            listed.push_back({*number, name});
    }
    std::sort(listed.begin(), listed.end(), [](const ListedHeld& a, const ListedHeld& b) { return a.number < b.number; });
    NextHeldNumber = listed.empty() ? 1 : listed.back().number + 1;
    return listed;
}

// The folder is made at the first hold; its name then lives in "Data/".
bool MakeHeldFolder(const QString& folder)
{
    if (QFileInfo::exists(folder))
        return true;
    if (!QDir().mkpath(folder))
        return false;
    NoteEventFolderChanged(QFileInfo(QDir::cleanPath(folder)).absolutePath());
    return true;
}

QString HeldWriteFailed(const QString& path, const QString& reason)
{
    EventStoreLog::Write(EventStoreLog::WriteFailed, EventStoreLog::Problem(path, reason), 1);
    NoteEventWriteFailed();
    return QString();
}

}  // namespace

namespace HeldEventFiles {

QString Folder()
{
    return EventFiles::InDataFolder(QStringLiteral("HeldResetEvents")) + u'/';
}

QString Write(const cAlarm& alarm)
{
    const QString folder = Folder();
    if (!MakeHeldFolder(folder))
        return HeldWriteFailed(folder, QStringLiteral("the folder cannot be made"));
    if (!NextHeldNumber)
        ListHeldFolder(folder);
    while (QFileInfo::exists(folder + HeldNameOf(*NextHeldNumber)))
        ++*NextHeldNumber;
    QFile file(folder + HeldNameOf((*NextHeldNumber)++));
    const QByteArray bytes = HeldEventRecord::Encode(alarm);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        if (file.isOpen()) {
            file.close();
            file.remove();
        }
        return HeldWriteFailed(file.fileName(), reason);
    }
    file.close();
    NoteEventWritten(file.fileName());
    return file.fileName();
}

// Not synced: a removal a crash undoes leaves a file whose event the store holds, and the
// next start drops it.
void Remove(const QString& path)
{
    QFile file(path);
    if (!file.remove())
        EventStoreLog::Write(EventStoreLog::DeleteFailed, EventStoreLog::Problem(path, file.errorString()), 3);
}

std::vector<Kept> ReadAll()
{
    std::vector<Kept> kept;
    const QString folder = Folder();
    for (const ListedHeld& listed : ListHeldFolder(folder)) {
        const QString path = folder + listed.name;
        QByteArray bytes;
        if (!EventFiles::ReadWhole(path, bytes))
            continue;
        auto alarm = std::make_shared<cAlarm>();
        const HeldEventRecord::Decoded decoded = HeldEventRecord::Decode(bytes, *alarm);
        if (!decoded.ok) {
            EventStoreLog::Write(EventStoreLog::ReadFailed, EventStoreLog::Problem(path, decoded.error), 1);
            continue;
        }
        kept.push_back({path, std::move(alarm)});
    }
    return kept;
}

}  // namespace HeldEventFiles
