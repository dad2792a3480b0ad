/*
 * Reads, writes, rewrites and archives one event's record. WriteToDisk places the record either at
 * a 1-based position in the single events file or at position 1 of the event's own file, as
 * Config().StoreEventsAsSingleFiles selects. UpdateToDisk picks the target: RewriteInPlace for a
 * record in the single events file, which first reads the stored record so the new one keeps its
 * exact size, or UpdateEventFile, which rewrites or removes the event file. ReadRecordAt serves
 * both ReadFromDisk and RewriteInPlace. m_IsStored turns true after each successful write and
 * keeps a cut-texts warning from being logged again.
 */
#include "core/events/cAlarm.h"

#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/text/AnsiTextFile.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventFiles.h"
#include "core/events/EventRecord.h"
#include "core/events/EventStoreSync.h"
#include "core/events/EventsDatFile.h"
#include "core/log/EventStoreLog.h"
#include "core/settings/StationState.h"
#include "platform/DateFormat.h"
#include "platform/PathResolver.h"

#include <QFile>

#include <algorithm>

namespace {

// The file's name and its last error string, shaped for a log entry.
QString FileProblem(const QFileDevice& file)
{
    return EventStoreLog::Problem(file.fileName(), file.errorString());
}

// The record is written at a 1-based position; false when not every byte got there.
bool WriteAt(QFileDevice& file, qint64 position, const QByteArray& bytes)
{
    // The 1-based position becomes a 0-based offset (position 1 is offset 0). A failed seek writes
    // nothing, and true also needs the flush to succeed.
    return file.seek(position - 1) && file.write(bytes) == bytes.size() && file.flush();
}

// The record at a 1-based position; afterwards the file stands at the byte after it. The
// length field is not trusted: what it claims is read, and the rest of the file when the
// fields need more.
EventRecord::Decoded ReadRecordAt(QFileDevice& file, qint64 position, cAlarm& alarm)
{
    EventRecord::Decoded decoded;
    // Positions below 1 fail here without touching the file.
    const qint64 start = position - 1;
    if (start < 0 || !file.seek(start)) {
        decoded.error = QStringLiteral("no record at position %1").arg(position);
        return decoded;
    }
    // The first 4 bytes carry the length field.
    QByteArray bytes = file.read(4);
    // The claimed length is clamped: never below EmptyLength, never past the bytes left in the
    // file, and never below the 4 already read. For example, a claim of 200 with 150 bytes left
    // reads 150.
    const qint32 claimed = EventRecord::LengthAt(bytes);
    const qint64 wanted = std::min<qint64>(std::max<qint64>(claimed, EventRecord::EmptyLength),
                                           std::max<qint64>(file.size() - start, 4));
    // Only the bytes after the 4 already read are asked for; a short read leaves Decode a short
    // buffer.
    bytes += file.read(wanted - bytes.size());
    decoded = EventRecord::Decode(bytes, alarm);
    // A failed decode that reports no size gets a second try on everything up to the end of the
    // file, as long as something is left to read.
    if (!decoded.ok && decoded.size <= 0 && !file.atEnd()) {
        bytes += file.readAll();
        decoded = EventRecord::Decode(bytes, alarm);
    }
    // The file is moved by the decoded size, not the length field, and only when decoding
    // succeeded.
    if (decoded.ok)
        file.seek(start + decoded.size);
    return decoded;
}

// A record cut to fit is reported once, when the event is first written.
QByteArray RecordOf(const cAlarm& alarm, int commentWidth)
{
    EventRecord::Encoded record = EventRecord::Encode(alarm, commentWidth);
    // Only a record not yet stored is reported, so later rewrites of an event already warned about
    // stay silent.
    if (record.textsCut && !alarm.m_IsStored)
        EventStoreLog::Write(EventStoreLog::TextsCut, QString::number(alarm.m_AlarmId), 3);
    return std::move(record.bytes);
}

}  // namespace

qint32 cAlarm::ReadFromDisk(QFileDevice& file, qint64 filePointer, QString* error)
{
    // m_FilePointer takes the position even when the read then fails.
    m_FilePointer = qint32(filePointer);
    const EventRecord::Decoded decoded = ReadRecordAt(file, filePointer, *this);
    if (!decoded.ok) {
        if (error)
            *error = decoded.error;
        return -1;
    }
    // The length field as read is returned, not the number of bytes decoded.
    return decoded.storedLength;
}

qint32 cAlarm::WriteToDisk(QFileDevice& file, qint64 filePointer)
{
    qint64 start = 1;
    // In single events file mode the position is also remembered in m_FilePointer. In
    // one-file-per-event mode m_FilePointer keeps the file number and the record starts at byte 1.
    if (!Config().StoreEventsAsSingleFiles) {
        m_FilePointer = qint32(filePointer);
        start = filePointer;
    }
    // A fresh record takes the comment width configured now. RewriteInPlace uses the stored width
    // instead.
    const QByteArray record = RecordOf(*this, Config().SmallCommentSize);
    if (!WriteAt(file, start, record))
        return -1;
    // Set only after every byte was written and flushed.
    m_IsStored = true;
    return qint32(record.size());
}

bool cAlarm::UpdateToDisk()
{
    // In single events file mode m_FilePointer is the record's position.
    if (!Config().StoreEventsAsSingleFiles)
        return RewriteInPlace(m_FilePointer);
    // Left in the single event file by a failed conversion: a file of its own would make it twice.
    if (const qint64 position = EventStore().UnconvertedPosition(m_FilePointer); position > 0)
        return RewriteInPlace(position);
    // Otherwise m_FilePointer is the number of the event's own file.
    return UpdateEventFile();
}

bool cAlarm::UpdateEventFile()
{
    const QString path = EventFiles::EventFile(m_FilePointer);
    // Any status but Deleted rewrites the whole file.
    if (m_Status != EventStatus::Deleted)
        return WriteEventFile(path);
    QFile file(path);
    // A file already gone counts as deleted, so deleting twice succeeds.
    if (!file.exists())
        return true;
    if (file.remove()) {
        // The folder is noted as changed only when a file was really removed.
        NoteEventFolderChanged(EventFiles::EventFolder());
        return true;
    }
    EventStoreLog::Write(EventStoreLog::DeleteFailed, FileProblem(file), 3);
    return false;
}

bool cAlarm::WriteEventFile(const QString& path)
{
    QFile file(path);
    // ReadWrite opens the file or creates it. A failed open and a failed write are logged the same
    // way, with the file's error string.
    if (!file.open(QIODevice::ReadWrite) || WriteToDisk(file, 1) < 0) {
        EventStoreLog::Write(EventStoreLog::WriteFailed, FileProblem(file), 1);
        return false;
    }
    NoteEventWritten(file.fileName());
    return true;
}

// The record keeps the length it was stored with: its comment takes the stored width, so a
// changed SmallCommentSize cannot run into the next record.
bool cAlarm::RewriteInPlace(qint64 position)
{
    QString problem;
    // The file is not deleted here. After a failed write EventsDatFile::Close is called.
    QFile* file = EventsDatFile::Open(EventsDatFile::Missing::Fail, problem);
    if (!file) {
        EventStoreLog::Write(EventStoreLog::WriteFailed, problem, 1);
        return false;
    }
    // Log location: the file name, then the position.
    const QString where = file->fileName() + u' ' + QString::number(position);
    // The stored record is decoded into a scratch event, so this event's fields are kept. Only the
    // stored size and comment width are used.
    cAlarm scratch;
    const EventRecord::Decoded stored = ReadRecordAt(*file, position, scratch);
    if (!stored.ok) {
        EventStoreLog::Write(EventStoreLog::NotRewritten, EventStoreLog::Problem(where, stored.error), 1);
        return false;
    }

    const QByteArray record = RecordOf(*this, stored.commentWidth);
    // A record whose size would change is refused so it cannot overlap the next one. For example,
    // a stored size of 300 and a new one of 310 logs "(300 / 310)" and writes nothing.
    if (record.size() != stored.size) {
        EventStoreLog::Write(EventStoreLog::NotRewritten,
                             where + QStringLiteral(" (%1 / %2)").arg(stored.size).arg(record.size()), 1);
        return false;
    }
    if (!WriteAt(*file, position, record)) {
        EventStoreLog::Write(EventStoreLog::WriteFailed, FileProblem(*file), 1);
        EventsDatFile::Close();
        return false;
    }
    NoteEventWritten(file->fileName(), false);
    // Marked stored only after the write and the note for the sync.
    m_IsStored = true;
    return true;
}

bool cAlarm::ArchiveToFile() const
{
    // Date format name handed to FormatDate for all three dates.
    const QString general = QStringLiteral("General Date");
    // The order here is the column order of the archive line. Flags are written as -1 for true and
    // 0 for false.
    const QStringList fields = {
        QString::number(m_Status),
        QString::number(m_Repeated ? -1 : 0),
        FormatDate(m_TimeStamp, general),
        FormatDate(m_AckedTime, general),
        FormatDate(m_ArrivedTime, general),
        m_AlarmCodeToStore,
        m_AlarmCode,
        m_ExtraText,
        m_ProtocolType,
        m_TranslatedPrio,
        m_TranslatedTypeCode,
        m_TranslatedIDCode,
        m_TranslatedMapName,
        m_TranslationFile,
        m_ResetTypeCode,
        m_Prio,
        m_TypeCode,
        m_IdCode,
        m_SIAStatus,
        m_SIAAddress,
        m_SIAModifier,
        m_User,
        QString::number(m_SentToCorvane ? -1 : 0),
        m_SmallComment,
        m_Originator,
        m_PortDescription,
        m_Customer,
        m_LineCardNumber,
        QString::number(m_AlarmId),
        m_ResetIdCode,
        m_ObjectInformation,
    };
    QString line;
    // Each value is flattened to one line and followed by ';', so the line ends with a ';' after
    // the last field too.
    for (const QString& field : fields)
        line += AnsiTextFile::OneLine(field) + u';';
    // The archive lives in Data/Archive.TXT under the shared folder, resolved through
    // PathResolver.
    const QString path = PathResolver::Resolve(State().SharedFolder + QStringLiteral("Data/Archive.TXT"));
    if (AnsiTextFile::AppendLine(path, line))
        return true;
    // A failed append is logged with the archive path.
    EventStoreLog::Write(EventStoreLog::ArchiveFailed, path, 1);
    return false;
}
