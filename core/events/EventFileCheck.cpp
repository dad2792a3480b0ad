#include "core/events/EventFileCheck.h"

#include "core/events/EventStatus.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventFiles.h"
#include "core/events/EventRecord.h"
#include "core/log/EventStoreLog.h"
#include "core/calls/MainWindowCalls.h"
#include "core/settings/StationState.h"
#include "core/log/SystemLog.h"
#include "core/events/cAlarm.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace {

// The check's own messages are fixed English, not language texts.
const QString CroppedInService = QStringLiteral(
    "Problems with the Event.DAT file, it is automatically cropped. The program will then terminate!");
const QString DeletedInService = QStringLiteral(
    "Problems with the Event.DAT file, it is automatically deleted. The program will then terminate!");
const QString FileSizeAdjusted =
    QStringLiteral("The file size was adjusted. The program will now terminate, please restart it.");
const QString EventsFileDeleted =
    QStringLiteral("The events file was deleted. The program will now terminate, please restart it.");
const QString WillTerminate = QStringLiteral("The program will now terminate.");

QString Question(const EventsFileScan& scan, qint64 fileLength)
{
    const QString where = QStringLiteral(" at location %1 (total file length is %2), object number %3.")
                              .arg(scan.position)
                              .arg(fileLength)
                              .arg(scan.count);
    if (scan.result == EventsFileScan::ZeroLength)
        return QStringLiteral("Problems with the Event.DAT file.\n\nIt reports a zero length object") + where
               + QStringLiteral("\n\nIf you proceed, events may be missing. Do you wish to proceed ?");
    return QStringLiteral("Problems with the Event.DAT file.\n\nIt reports an object length of %1 bytes")
               .arg(scan.length)
           + where + QStringLiteral("\n\nIf you proceed, all events will be purged. Do you wish to proceed ?");
}

bool Ask(const QString& serviceText, const QString& question)
{
    if (State().RunAsService) {
        WriteSysLog(serviceText, 1);
        return true;
    }
    return MainWindow().ShowMessage(question, MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2)
           == MsgBox::Yes;
}

void Tell(const QString& text)
{
    if (!State().RunAsService)
        MainWindow().ShowMessage(text, MsgBox::OkOnly);
}

bool EndProgram()
{
    MainWindow().EndProgram();
    return false;
}

// Records from offset `from` up to `to` (at most maxRecords of them, -1 for all) that are
// not archived, written to a new file; false (logged) when it could not be written. A
// record that cannot be read ends the copy; those before it are kept. One refused for a
// value alone (a date that is none) is left out and the copy goes on.
bool CopyRecords(const QByteArray& bytes, qsizetype from, qsizetype to, qint32 maxRecords, const QString& target)
{
    QFile copy(target);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        EventStoreLog::Write(EventStoreLog::WriteFailed, EventStoreLog::Problem(target, copy.errorString()), 1);
        return false;
    }
    qsizetype position = from;
    for (qint32 copied = 0; position + 1 < to && copied != maxRecords; ++copied) {
        cAlarm alarm;
        const EventRecord::Decoded decoded =
            EventRecord::Decode(QByteArrayView(bytes).sliced(position, to - position), alarm);
        if (!decoded.ok) {
            EventStoreLog::Write(EventStoreLog::ReadFailed,
                                 EventStoreLog::Problem(EventFiles::EventsDat(),
                                                        QString::number(position + 1) + u' ' + decoded.error),
                                 1);
            if (decoded.size <= 0)
                break;
        }
        position += decoded.size;
        if (decoded.ok && alarm.m_Status != EventStatus::Deleted && alarm.WriteToDisk(copy, copy.size() + 1) < 0) {
            EventStoreLog::Write(EventStoreLog::WriteFailed, EventStoreLog::Problem(target, copy.errorString()), 1);
            return false;
        }
    }
    return true;
}

// The new file takes the old one's place in one step, so there is no moment without it.
bool Replace(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (!error)
        return true;
    EventStoreLog::Write(EventStoreLog::WriteFailed,
                         EventStoreLog::Problem(to, QString::fromStdString(error.message())), 1);
    QFile::remove(from);
    return false;
}

// A damaged file stays as "Events.BAD"; an older one moves to the first free "Events.BAD.<n>".
bool KeepDamaged(const QString& eventsDat)
{
    const QString bad = EventFiles::InDataFolder(QStringLiteral("Events.BAD"));
    if (QFileInfo::exists(bad)) {
        QString older;
        for (int n = 1; older.isEmpty() || QFileInfo::exists(older); ++n)
            older = EventFiles::InDataFolder(QStringLiteral("Events.BAD.%1").arg(n));
        if (!QFile::rename(bad, older)) {
            EventStoreLog::Write(EventStoreLog::WriteFailed, older, 1);
            return false;
        }
    }
    if (!QFile::copy(eventsDat, bad)) {
        EventStoreLog::Write(EventStoreLog::WriteFailed, bad, 1);
        return false;
    }
    EventStoreLog::Write(EventStoreLog::KeptAsBad, bad, 1);
    return true;
}

// The sound records before the damage become the events file; the damaged file is kept.
bool Repair(const QByteArray& bytes, const EventsFileScan& scan, const QString& eventsDat, const QString& temporary)
{
    if (!CopyRecords(bytes, 0, qsizetype(scan.position - 1), scan.count, temporary)) {
        QFile::remove(temporary);
        return false;
    }
    if (!KeepDamaged(eventsDat)) {
        QFile::remove(temporary);
        return false;
    }
    return Replace(temporary, eventsDat);
}

// The oldest records beyond MaxAlarms are dropped, and archived records with them.
void Trim(const QByteArray& bytes, qint32 count, const QString& eventsDat, const QString& temporary)
{
    qsizetype position = 0;
    for (qint32 skipped = 0; skipped < count - Config().MaxAlarms; ++skipped)
        position += EventRecord::LengthAt(QByteArrayView(bytes).sliced(position));
    if (CopyRecords(bytes, position, bytes.size(), -1, temporary))
        Replace(temporary, eventsDat);
    else
        QFile::remove(temporary);
}

}  // namespace

EventsFileScan ScanEventsFile(QByteArrayView bytes)
{
    EventsFileScan scan;
    const qint64 fileLength = bytes.size();
    qint64 position = 1;
    while (position < fileLength) {
        const qint32 length = EventRecord::LengthAt(bytes.sliced(position - 1));
        if (length <= 0 || length > EventRecord::MaxLength || position + length > fileLength + 1) {
            scan.result = length == 0 ? EventsFileScan::ZeroLength : EventsFileScan::BadLength;
            scan.position = position;
            scan.length = length;
            return scan;
        }
        position += length;
        ++scan.count;
    }
    return scan;
}

bool CheckEventsFile()
{
    const QString temporary = EventFiles::InDataFolder(QStringLiteral("Events.$$$"));
    QFile::remove(temporary);
    const QString eventsDat = EventFiles::EventsDat();
    QByteArray bytes;
    if (!QFileInfo::exists(eventsDat) || !EventFiles::ReadWhole(eventsDat, bytes))
        return true;

    const EventsFileScan scan = ScanEventsFile(bytes);
    if (scan.result == EventsFileScan::Sound) {
        if (scan.count > Config().MaxAlarms)
            Trim(bytes, scan.count, eventsDat, temporary);
        return true;
    }
    const bool zero = scan.result == EventsFileScan::ZeroLength;
    if (!Ask(zero ? CroppedInService : DeletedInService, Question(scan, bytes.size()))) {
        Tell(WillTerminate);
        return EndProgram();
    }
    // A repair that fails leaves the file as it was; the load then takes the sound records.
    if (!Repair(bytes, scan, eventsDat, temporary))
        return true;
    Tell(zero ? FileSizeAdjusted : EventsFileDeleted);
    return EndProgram();
}
