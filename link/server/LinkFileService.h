#pragma once

#include "link/wire/StationLinkFrame.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The server's file operations for clients without a share, on paths already confined to the
// data folder (LinkFilePath); files are read for a client by FileAnswer.
namespace LinkFileService {

// Room in a frame for the file and its length field; text files may grow by a LF per CR.
// A larger file is answered with empty content (FileAnswer).
constexpr qint64 MaxFileSize = StationLinkFrame::MaxPayload / 2;

// The text and CR LF, replacing the file at once or not at all; false when not written.
bool WriteText(const QString& path, const QString& text);
// The FILEDATETIMESTAMP value of the last change; 0 when it cannot be read. Dates outside
// what a Long carries (before 1970 01:00, after 2038-01-19) answer its nearest value.
qint32 TimeStamp(const QString& path);
// The names of the plain files in folder that match the pattern and stay inside it, each
// followed by "|".
QString Scan(const QString& folder, const QString& pattern);

}  // namespace LinkFileService
