#pragma once

#include <QString>
#include <QtGlobal>

// One line per frame in the day's "LogFiles/Traffic_YYYY-MM-DD.LOG" while LogTraffic is on:
// date, time, direction, payload length and the command's word. Nothing of the payload is
// written, so no password or peer text reaches the file. A line that cannot be written is
// dropped.
namespace LinkTrafficLog {

constexpr int Received = 1;
constexpr int Sent = 2;

QString Line(int code, qsizetype payloadLength, int direction);
QString File();

}  // namespace LinkTrafficLog

void LogLinkTraffic(int code, qsizetype payloadLength, int direction);
