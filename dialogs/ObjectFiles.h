#pragma once

#include "platform/DateValue.h"

#include <QByteArray>
#include <QString>

// The comment, information and map files of the objects, by their path relative to the
// shared folder ("Comments/Kdm/0042.TXT"). A station with the shared folder reaches them on
// disk; a client without a share reaches them through the station link.
class ObjectFiles {
public:
    enum class Result { Done, Missing, Failed };

    virtual ~ObjectFiles() = default;

    // The file's bytes; Missing when there is no such file.
    virtual Result Read(const QString& relativePath, QByteArray& bytes) = 0;
    // The file's last change; the empty date when there is no such file.
    virtual DateValue TimeStamp(const QString& relativePath) = 0;
    // Replaces the file whole; the old content stays when the write fails.
    virtual Result Write(const QString& relativePath, const QByteArray& bytes) = 0;
    // Creates the folder and its parents; an existing folder is left alone.
    virtual void MakeFolder(const QString& relativePath) = 0;
    // Whether a path on disk may be given as the map picture's own path.
    virtual bool IsLocal() const = 0;
};

// The files as this station reaches them: through the link on a client without a share.
ObjectFiles& StationObjectFiles();
