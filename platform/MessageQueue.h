#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The message-queuing service: a durable queue of text messages, each with a label and a
// body, addressed by a queue format name ("DIRECT=OS:host\private$\alarms",
// "PRIVATE=...", "PUBLIC=...").
//
// On disk every queue is one folder under the root folder that holds all queues. The
// folder's name is the format name with every character other than the ASCII letters,
// digits, "-", "_", "$" and "=" written as "%" and two upper-case hexadecimal digits per
// UTF-8 byte ("." and "%" included), so a name can never leave the root and two format
// names never share a folder.
//
// Every message is one file in its queue's folder, named "<16 digits>-<8 digits>.msg"
// (milliseconds since 1970 and a counter), so the names sort in the order of sending. It is
// written under a name beginning with "." and ending in ".tmp", synced to disk and renamed
// into place, and the folder synced, so a reader never sees half a message. Messages sent
// together share the syncs: the data of all of them reach the disk in one sync of the file
// system (one message: of its file alone), then each is renamed in order and the folder is
// synced once. The file holds, in UTF-8:
//
//     QUELVAR-MESSAGE 1 LF
//     Label-Length: <bytes of the label> LF
//     Body-Length: <bytes of the body> LF
//     LF
//     <label bytes><body bytes>
//
// A reader takes the "*.msg" files in name order and deletes each once handled.
class MessageQueue {
public:
    // Open's access and share modes, as the service numbers them; only sending is offered.
    static constexpr int MQ_SEND_ACCESS = 2;
    static constexpr int MQ_DENY_NONE = 0;

    struct Message {
        QString Label;
        QString Body;
    };

    // root: the folder that holds every queue.
    explicit MessageQueue(const QString& root);

    // Opens the queue of a format name for sending: Find, then OpenFolder.
    bool Open(const QString& formatName, int access, int shareMode);
    // The folder of a format name's queue under the root, as it exists (the name in other
    // letter case too); empty, with ErrorDescription, for a name that is no queue format name
    // or another access or share mode. Looks at the root only, never into the queue's folder.
    QString Find(const QString& formatName, int access, int shareMode);
    // Opens the queue in the folder that Find gave, creating it when missing; false, with
    // ErrorDescription, when it cannot be made. This and Send touch nothing but their files,
    // so a worker thread may call them.
    bool OpenFolder(const QString& folder);
    // Writes one message into the open queue; false with ErrorDescription when it failed
    // (nothing of it is left in the queue then).
    bool Send(const QString& label, const QString& body);
    // Writes messages (the bytes Encode made) into the open queue together, in their order: the
    // reason each failed, or a null text for each sent. A message that failed leaves nothing in
    // the queue; ErrorDescription is the first reason.
    QStringList SendEncoded(const QList<QByteArray>& messages);
    void Close();

    bool IsOpen() const { return !m_folder.isEmpty(); }
    QString ErrorDescription() const { return m_errorDescription; }

    // The folder name of a format name under the root.
    static QString FolderName(const QString& formatName);
    // The bytes of a message file, and a message read back from them (none when they are
    // not a message file).
    static QByteArray Encode(const Message& message);
    static std::optional<Message> Decode(const QByteArray& bytes);
    // The message files of a queue under root, full paths in the order of sending.
    static QStringList MessageFiles(const QString& root, const QString& formatName);

private:
    bool Fail(const QString& description);

    QString m_root;
    QString m_folder;
    QString m_errorDescription;
};
