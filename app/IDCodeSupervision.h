#pragma once

#include "platform/DateValue.h"

#include <QtGlobal>
#include <memory>

class cIDCode;
class cTranslate;

// The port timer's minute pass over every ID code of every translation: alive tests that
// ran out are reported (and exported), service and logging-only periods that ended are
// closed and published.
class IDCodeSupervision {
public:
    static void Pass();

    // Reports an expired alive test through the alarm entry, queues one export telegram on
    // each export port, and starts the next interval. True when it had expired.
    // now: the time the pass started with; it holds whole seconds, and taking it per ID code
    // would cost more than the rest of the walk.
    static bool CheckAliveTest(const std::shared_ptr<cTranslate>& translation, cIDCode& idCode, const DateValue& now);
    static void CheckServicePeriod(const cTranslate& translation, cIDCode& idCode, const DateValue& now);

private:
    static void QueueExportTelegrams(const cIDCode& idCode);
    static void PublishServiceMode(const cTranslate& translation, cIDCode& idCode, qint16 serviceMode);
};
