#pragma once

#include <QString>
#include <QtGlobal>

// The system-log lines of the event record and the event store: a language text, a blank
// and the detail (a path, a reason, an alarm id).
namespace EventStoreLog {

enum Text : qint32 {
    TextsCut = 5100,
    NotRewritten = 5101,
    KeptAsBad = 5102,
    ReadFailed = 5103,
    WriteFailed = 5104,
    DeleteFailed = 5105,
    ArchiveFailed = 5106,
    NotConverted = 5107,
    HeldSetAside = 5752,
    NotSynced = 5410,
};

void Write(Text text, const QString& detail, qint16 type);

// The detail of a file that failed: its path and, in brackets, why.
QString Problem(const QString& path, const QString& reason);

}  // namespace EventStoreLog
