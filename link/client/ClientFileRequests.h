#pragma once

#include "platform/DateValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The server's comment, information and map files for a client station without a share,
// through the station link (StationLink()). Each request waits for its answer; no value when
// none came (the link is then lost), so a caller never takes an older answer for its file.
namespace ClientFileRequests {

// Paths are relative to the server's data folder, e.g. "Comments\Kdm\1234.TXT".
std::optional<QByteArray> ReadTextFile(const QString& path);
std::optional<QByteArray> ReadBinaryFile(const QString& path);
std::optional<DateValue> FileDateTimeStamp(const QString& path);
// The names matching the pattern, e.g. "Maps\Kdm\*.*".
std::optional<QStringList> ScanForFiles(const QString& pattern);
// Sent without waiting; the server answers nothing.
void WriteTextFile(const QString& path, const QByteArray& text);

}  // namespace ClientFileRequests
