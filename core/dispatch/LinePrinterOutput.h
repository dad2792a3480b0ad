#pragma once

#include <QByteArray>
#include <QString>

// The line printer of new alarms: each line goes to a worker that writes it (DeviceQueue),
// and what the printer does with it is written to the system log.
namespace LinePrinterOutput {

// What waits for the printer at the stop gets this long before the program goes on without it.
constexpr int StopWaitMs = 1000;

// line as the printer gets it; printer from 0; the alarm code names the line in the log.
void Print(const QByteArray& line, qint16 printer, const QString& alarmCode);

// The waiting lines get at most limitMs; how many were not printed is logged. Lines given
// after this are not printed.
void Stop(int limitMs = StopWaitMs);

}  // namespace LinePrinterOutput

// A fresh printer queue, for tests; a worker its printer still holds is left behind.
void ResetLinePrinter();
