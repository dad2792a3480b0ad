/*
 * Implements a file-backed message queue: a format name maps to a folder under the root, and each
 * message becomes one file, written as a hidden temporary, synced and then renamed. Open runs
 * Find, which checks the modes and the name and resolves the folder through PathResolver, and then
 * OpenFolder, which creates the folder. IsOpen depends on m_folder, which Close clears and which
 * Find and OpenFolder clear before they start. SendEncoded takes bytes built by Encode and returns
 * a reason for each message, while Decode and MessageFiles serve a reader of the same folders.
 * Failures record their text in m_errorDescription through Fail.
 */
#include "platform/MessageQueue.h"

#include "platform/FileSync.h"
#include "platform/PathResolver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace {

const QByteArray Magic = "QUELVAR-MESSAGE 1\n";
const QByteArray LabelLength = "Label-Length: ";
const QByteArray BodyLength = "Body-Length: ";

// Accepts "KIND=rest" with a non-empty rest and a kind of DIRECT, PUBLIC or PRIVATE in any case:
// "direct=x" passes, while "DIRECT=" and "OS:x" do not.
bool IsFormatName(const QString& formatName)
{
    const qsizetype equals = formatName.indexOf(u'=');
    if (equals < 0 || equals == formatName.size() - 1)
        return false;
    const QString kind = formatName.left(equals).toUpper();
    return kind == u"DIRECT" || kind == u"PUBLIC" || kind == u"PRIVATE";
}

// Works on UTF-8 bytes, so every byte of a multibyte character counts as not plain and gets
// escaped.
bool IsPlain(char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '_' || byte == '$' || byte == '=';
}

// A header line "<key><number>\n" at position; the position moves past it.
std::optional<qint64> ReadLength(const QByteArray& bytes, qsizetype& position, const QByteArray& key)
{
    // The key must start exactly at position, and the number ends at the next LF; text that is not
    // a number, or a negative value, is rejected. Example: "Body-Length: 12\n" yields 12.
    if (!bytes.mid(position).startsWith(key))
        return std::nullopt;
    const qsizetype end = bytes.indexOf('\n', position);
    if (end < 0)
        return std::nullopt;
    bool ok = false;
    const qint64 length = bytes.mid(position + key.size(), end - position - key.size()).toLongLong(&ok);
    if (!ok || length < 0)
        return std::nullopt;
    position = end + 1;
    return length;
}

QString NextMessageName()
{
    static std::atomic<quint32> sent{0};
    // The counter is taken modulo 100000000 so it fits its eight digits; the timestamp is
    // zero-padded to 16 digits so that names compare as text in time order.
    const quint32 counter = (sent.fetch_add(1) + 1) % 100000000;
    return QStringLiteral("%1-%2.msg")
        .arg(QDateTime::currentMSecsSinceEpoch(), 16, 10, QLatin1Char('0'))
        .arg(counter, 8, 10, QLatin1Char('0'));
}

}  // namespace

MessageQueue::MessageQueue(const QString& root) : m_root(root)
{
    // The trailing slash lets paths be built by plain concatenation.
    if (!m_root.endsWith(u'/'))
        m_root += u'/';
}

bool MessageQueue::Fail(const QString& description)
{
    m_errorDescription = description;
    return false;
}

bool MessageQueue::Open(const QString& formatName, int access, int shareMode)
{
    const QString folder = Find(formatName, access, shareMode);
    return !folder.isEmpty() && OpenFolder(folder);
}

QString MessageQueue::Find(const QString& formatName, int access, int shareMode)
{
    Close();
    // Any access or share mode other than sending with no restriction fails before the name is
    // checked.
    if (access != MQ_SEND_ACCESS || shareMode != MQ_DENY_NONE) {
        Fail(QStringLiteral("only sending with share mode 0 is supported"));
        return QString();
    }
    if (!IsFormatName(formatName)) {
        Fail(QStringLiteral("'%1' is not a queue format name").arg(formatName));
        return QString();
    }
    return PathResolver::Resolve(m_root + FolderName(formatName));
}

bool MessageQueue::OpenFolder(const QString& folder)
{
    Close();
    // isDir rejects a path that exists but is not a folder.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return Fail(QStringLiteral("the queue folder %1 cannot be made").arg(folder));
    m_folder = folder + u'/';
    return true;
}

bool MessageQueue::Send(const QString& label, const QString& body)
{
    // Wraps the single message in a one-element batch; a null reason means it was sent.
    return SendEncoded({Encode({label, body})}).constFirst().isNull();
}

QStringList MessageQueue::SendEncoded(const QList<QByteArray>& messages)
{
    m_errorDescription.clear();
    if (!IsOpen()) {
        Fail(QStringLiteral("the queue is not open"));
        // Every message gets the same reason when no queue is open.
        return QStringList(messages.size(), m_errorDescription);
    }
    QStringList reasons(messages.size());
    QStringList names;
    QStringList temporaries;
    QList<qsizetype> written;
    for (qsizetype n = 0; n < messages.size(); ++n) {
        QString name = NextMessageName();
        // Draws a new name while a message with this name is already in place, so no message is
        // overwritten.
        while (QFileInfo::exists(m_folder + name))
            name = NextMessageName();
        names << name;
        temporaries << m_folder + u'.' + name + QStringLiteral(".tmp");
        QFile file(temporaries.last());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(messages[n]) == messages[n].size() &&
            file.flush()) {
            written << n;
        } else {
            // A failed open, a short write or a failed flush lands here, and the temporary is
            // removed so no partial file remains.
            reasons[n] = file.errorString().isEmpty() ? QStringLiteral("the message cannot be written") : file.errorString();
            file.close();
            QFile::remove(temporaries.last());
        }
    }

    // One sync for the data of them all: a file system's costs as much as a file's, and a reader
    // must never find a name whose data a power cut took.
    QString error;
    // Example: three written messages cost one file-system sync, one written message costs a sync
    // of its data alone, and with none written no sync runs.
    const bool synced = written.isEmpty() ||
                        (written.size() == 1 ? FileSync::SyncData(temporaries[written.first()], &error)
                                             : FileSync::SyncFileSystem(m_folder, &error));
    bool renamed = false;
    for (const qsizetype n : std::as_const(written)) {
        // When the sync failed, every written message gets the sync error and loses its temporary,
        // so none becomes visible.
        if (synced && QFile::rename(temporaries[n], m_folder + names[n])) {
            renamed = true;
            continue;
        }
        reasons[n] = synced ? QStringLiteral("the message cannot be put in place") : error;
        QFile::remove(temporaries[n]);
    }
    // The messages are in place and a reader may take them: a failed sync of their names is no failure to send.
    if (renamed)
        FileSync::SyncFolder(m_folder);
    // The first failing message in order supplies ErrorDescription; it stays empty, as cleared at
    // the start, when all succeeded.
    for (const QString& reason : std::as_const(reasons)) {
        if (!reason.isNull()) {
            m_errorDescription = reason;
            break;
        }
    }
    return reasons;
}

void MessageQueue::Close()
{
    m_folder.clear();
}

QString MessageQueue::FolderName(const QString& formatName)
{
    QString name;
    // Example: "PRIVATE=a.b" becomes "PRIVATE=a%2Eb"; a non-ASCII character becomes one escape for
    // each of its UTF-8 bytes.
    for (const char byte : formatName.toUtf8()) {
        if (IsPlain(byte))
            name += QLatin1Char(byte);
        else
            name += QStringLiteral("%%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return name;
}

QByteArray MessageQueue::Encode(const Message& message)
{
    const QByteArray label = message.Label.toUtf8();
    const QByteArray body = message.Body.toUtf8();
    // The lengths are UTF-8 byte counts, so Decode can split the label from the body without a
    // separator.
    return Magic + LabelLength + QByteArray::number(label.size()) + '\n' + BodyLength +
           QByteArray::number(body.size()) + "\n\n" + label + body;
}

std::optional<MessageQueue::Message> MessageQueue::Decode(const QByteArray& bytes)
{
    if (!bytes.startsWith(Magic))
        return std::nullopt;
    qsizetype position = Magic.size();
    const auto labelLength = ReadLength(bytes, position, LabelLength);
    const auto bodyLength = labelLength ? ReadLength(bytes, position, BodyLength) : std::nullopt;
    // The blank line must follow the headers, and the remaining byte count must equal the label
    // and body lengths exactly, so a file with bytes missing or added decodes to nothing.
    if (!bodyLength || bytes.mid(position, 1) != "\n" ||
        bytes.size() - position - 1 != *labelLength + *bodyLength)
        return std::nullopt;
    ++position;
    // The body is everything after the label, which the check above makes exactly bodyLength
    // bytes.
    return Message{QString::fromUtf8(bytes.mid(position, *labelLength)),
                   QString::fromUtf8(bytes.mid(position + *labelLength))};
}

QStringList MessageQueue::MessageFiles(const QString& root, const QString& formatName)
{
    QString folder = root;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // Resolves the queue folder the way Find does, so a reader also finds a folder whose name
    // differs in letter case.
    folder = PathResolver::Resolve(folder + FolderName(formatName)) + u'/';
    QStringList files;
    for (const QString& name : PathResolver::ListFiles(folder, QStringLiteral("*.msg"))) {
        // Leaves out dot-named files that match "*.msg"; the ".tmp" temporaries already fail the
        // wildcard. ListFiles returns the names sorted, and since they are digits, that is the
        // order of sending.
        if (!name.startsWith(u'.'))
            files << folder + name;
    }
    return files;
}
