#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The support library libquelvar.so, loaded from the program folder at the first call.
// Every call gives no value when the library or the function cannot be loaded.
namespace SupportLibrary {

// CRC-16/ARC over the bytes.
std::optional<quint16> CRC16(const QByteArray& data);

// One line on line printer n (from 0); the printer device comes from [LinePrinters]
// of settingsFile. 0 means the line was not printed.
std::optional<qint16> SendPRN(const QByteArray& line, qint16 printer, const QString& settingsFile);

std::optional<qint32> GetRunningApps(qint32 application);
std::optional<qint32> SetRunningApps(qint32 application, qint32 running);

// Where the library is looked for; the program folder unless a test names another.
void SetFolder(const QString& folder);

}  // namespace SupportLibrary
