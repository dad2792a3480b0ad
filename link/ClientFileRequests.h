#pragma once

#include "platform/DateValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class StationLinkClient;

// The server's comment, information and map files for a client station without a share.
// Each request waits for its answer; no value when none came (the link is then lost), so a
// caller never takes an old answer for the file it asked for.
namespace ClientFileRequests {

// Paths are relative to the server's data folder, e.g. "Comments\Kdm\1234.TXT".
std::optional<QByteArray> ReadTextFile(StationLinkClient& client, const QString& path);
std::optional<QByteArray> ReadBinaryFile(StationLinkClient& client, const QString& path);
std::optional<DateValue> FileDateTimeStamp(StationLinkClient& client, const QString& path);
// The names matching the pattern, e.g. "Maps\Kdm\*.*".
std::optional<QStringList> ScanForFiles(StationLinkClient& client, const QString& pattern);
// Sent without waiting; the server answers nothing.
void WriteTextFile(StationLinkClient& client, const QString& path, const QByteArray& text);

}  // namespace ClientFileRequests
