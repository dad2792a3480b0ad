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
#include <QtNumeric>

#include <algorithm>
#include <optional>

namespace {

constexpr int HeldNumberDigits = 12;
const QString HeldExtension = QStringLiteral(".held");
const QString DamagedExtension = QStringLiteral(".damaged");

// The number the next file gets; found from the folder at its first use.
std::optional<quint64> NextHeldNumber;

const StateResetRegistration resetNextHeldNumberRegistration([] { NextHeldNumber.reset(); });

// Every name HeldNameOf makes: twelve digits at least, more once the numbers outgrow them.
std::optional<quint64> HeldNumberOf(const QString& name)
{
    const qsizetype digits = name.size() - HeldExtension.size();
    if (digits < HeldNumberDigits || !name.endsWith(HeldExtension, Qt::CaseInsensitive))
        return std::nullopt;
    quint64 number = 0;
    for (qsizetype i = 0; i < digits; ++i) {
        const char16_t digit = name[i].unicode();
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        if (qMulOverflow(number, quint64(10), &number) || qAddOverflow(number, quint64(digit - u'0'), &number))
            return std::nullopt;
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

// A damaged file goes out of the way under a name no reader takes, so it is logged once and a
// person can still look at it. False when it could not be moved.
bool SetAside(const QString& path, const QString& reason)
{
    QString aside = path + DamagedExtension;
    for (int copy = 2; QFileInfo::exists(aside); ++copy)
        aside = path + DamagedExtension + QString::number(copy);
    if (!QFile::rename(path, aside))
        return false;
    EventStoreLog::Write(EventStoreLog::HeldSetAside, EventStoreLog::Problem(aside, reason), 1);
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
            if (!SetAside(path, decoded.error))
                EventStoreLog::Write(EventStoreLog::ReadFailed, EventStoreLog::Problem(path, decoded.error), 1);
            continue;
        }
        kept.push_back({path, std::move(alarm)});
    }
    return kept;
}

}  // namespace HeldEventFiles
