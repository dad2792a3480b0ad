#include "ports/ConfirmationFile.h"

#include "ports/port/PortStationEvents.h"
#include "ports/port/cPort.h"

#include "core/events/EventStore.h"
#include "core/events/EventStoreSync.h"
#include "core/events/cAlarm.h"
#include "core/text/AnsiTextFile.h"
#include "core/text/StringHelpers.h"
#include "intake/entry/AlarmEntry.h"
#include "platform/PathResolver.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString FieldSeparator = QStringLiteral("|");

// The event one line became, as the store keeps it.
struct TakenLine {
    qint32 alarmId = 0;
    DateValue arrived;
    DateValue timeStamp;
};
using TakenLines = std::vector<std::optional<TakenLine>>;

// The lines the note was written for: a note left from another file never applies.
QByteArray Fingerprint(const QStringList& lines)
{
    return QCryptographicHash::hash(lines.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex();
}

QByteArray DateBits(const DateValue& date)
{
    return QByteArray::number(std::bit_cast<quint64>(date.Serial()), 16);
}

std::optional<DateValue> DateOfBits(const QByteArray& text)
{
    bool ok = false;
    const quint64 bits = text.toULongLong(&ok, 16);
    return ok ? std::optional<DateValue>(DateValue(std::bit_cast<double>(bits))) : std::nullopt;
}

// One line per line of the file: the alarm id, arrival and time stamp of its event, or empty.
// Not synced: a note lost with the power lets the lines be raised again, a duplicate, never a
// loss; a kill leaves it.
void WriteNote(const QString& note, const QStringList& lines, const TakenLines& taken)
{
    QByteArray bytes = Fingerprint(lines) + '\n';
    for (const std::optional<TakenLine>& line : taken) {
        if (line)
            bytes += QByteArray::number(line->alarmId) + ' ' + DateBits(line->arrived) + ' ' +
                     DateBits(line->timeStamp);
        bytes += '\n';
    }
    QFile file(note);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The lines whose events the store holds, by the note an earlier run left for these lines;
// matched by alarm id, arrival and time stamp, in one walk over the store.
TakenLines AlreadyStored(const QString& note, const QStringList& lines)
{
    TakenLines stored(std::size_t(lines.size()));
    QFile file(note);
    if (!file.open(QIODevice::ReadOnly))
        return stored;
    const QList<QByteArray> noted = file.readAll().split('\n');
    if (noted.isEmpty() || noted.front() != Fingerprint(lines))
        return stored;
    QMultiHash<qint32, std::pair<std::size_t, TakenLine>> byAlarmId;
    for (qsizetype i = 1; i < noted.size() && i <= lines.size(); ++i) {
        const QList<QByteArray> fields = noted[i].split(' ');
        bool ok = false;
        const qint32 alarmId = fields.size() == 3 ? fields[0].toInt(&ok) : 0;
        const std::optional<DateValue> arrived = ok ? DateOfBits(fields[1]) : std::nullopt;
        const std::optional<DateValue> timeStamp = ok ? DateOfBits(fields[2]) : std::nullopt;
        if (arrived && timeStamp)
            byAlarmId.insert(alarmId, {std::size_t(i - 1), TakenLine{alarmId, *arrived, *timeStamp}});
    }
    if (byAlarmId.isEmpty())
        return stored;
    for (const std::shared_ptr<const cAlarm>& alarm : EventStore().Alarms) {
        for (auto it = byAlarmId.constFind(alarm->m_AlarmId); it != byAlarmId.cend() && it.key() == alarm->m_AlarmId;
             ++it) {
            const auto& [index, line] = it.value();
            if (line.arrived == alarm->m_ArrivedTime && line.timeStamp == alarm->m_TimeStamp)
                stored[index] = line;
        }
    }
    return stored;
}

// The line's confirmation event, as the store took it: the first event the call added (held
// reset events it released come after it); none when it was not stored.
std::optional<TakenLine> RaiseAndFind(const cPort& port, const QString& line)
{
    const StoredEventList& alarms = EventStore().Alarms;
    const std::size_t before = alarms.size();
    ConfirmationFile::RaiseConfirmationEvent(port, line);
    if (alarms.size() <= before || !alarms[before]->m_IsAConfirmationSMS)
        return std::nullopt;
    const cAlarm& event = *alarms[before];
    return TakenLine{event.m_AlarmId, event.m_ArrivedTime, event.m_TimeStamp};
}

// Once while the store's syncs fail: each read raises every line again. A group that synced
// well since the failure ends the run of failures.
bool MayReadAgain(ConfirmationFile::Progress& progress)
{
    if (!progress.failed)
        return true;
    if (EventStoreSyncedTicket() > EventStoreFailedTicket()) {
        progress.failed = false;
        progress.readAgain = false;
        return true;
    }
    return !std::exchange(progress.readAgain, true);
}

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

QString ConfirmationFile::NoteName(const QString& path)
{
    return GetFolderOfPath(path) + QStringLiteral("Quelvar.taken");
}

void ConfirmationFile::TakeIntoEvents(const cPort& port, const QString& path, const std::shared_ptr<Progress>& progress)
{
    if (progress->waiting || !MayReadAgain(*progress))
        return;
    const quint64 before = EventStoreTicket();
    QStringList lines;
    if (!Take(path, lines))
        return;
    const QString working = PathResolver::Resolve(WorkingName(path));
    const QString note = PathResolver::Resolve(NoteName(path));
    TakenLines taken = AlreadyStored(note, lines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!taken[std::size_t(i)])
            taken[std::size_t(i)] = RaiseAndFind(port, lines[i]);
    }
    WriteNote(note, lines, taken);
    progress->waiting = true;
    WhenEventRecordsSettled(before, EventStoreTicket(),
                            [working, note, progress = std::weak_ptr<Progress>(progress)](bool onDisk) {
                                const std::shared_ptr<Progress> stillThere = progress.lock();
                                if (!stillThere)
                                    return;
                                stillThere->waiting = false;
                                // Events not known to be on the disk are raised again with every line.
                                QFile::remove(note);
                                if (!onDisk) {
                                    stillThere->failed = true;
                                    return;
                                }
                                stillThere->failed = false;
                                stillThere->readAgain = false;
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
