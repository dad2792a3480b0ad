#pragma once

#include <QString>

// The station as a systemd service: installed ("/I") and removed ("/U") from the command
// line, started with "/RunAsService", and noting its start and stop in syslog.
namespace ServiceMode {

struct Outcome {
    bool done = false;
    // The sentence that reports the result to the person who asked.
    QString report;
};

// The unit that starts this program in service mode, on dataFolder when it is not empty.
// Each step that failed is written to the system log and to standard error.
Outcome Install(const QString& dataFolder);
Outcome Remove();

// "Quelvar <version> started" and "... stopped", as information lines.
void WriteStartNotice();
void WriteStopNotice();

}  // namespace ServiceMode
