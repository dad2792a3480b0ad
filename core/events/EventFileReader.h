#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class cAlarm;
class EventTextPool;

// Event files read and decoded on a few threads at once: with a large store most of the
// start-up goes to opening its files one by one. Nothing is logged here, so the caller logs
// in the order of the paths as it would reading them itself.
namespace EventFileReader {

struct Read {
    std::shared_ptr<cAlarm> alarm;  // nullptr when the file could not be read or decoded
    QString problem;                // why, for the log
};

// One result per path, in the order of the paths; the texts of the events read are shared
// through texts (EventTextPool), which no other thread may use meanwhile.
std::vector<Read> ReadAll(const QStringList& paths, EventTextPool& texts);

}  // namespace EventFileReader
