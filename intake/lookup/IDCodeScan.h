#pragma once

#include "intake/translations/IDCodeCollection.h"
#include "intake/translations/cIDCode.h"

#include "platform/DateValue.h"

#include <QString>
#include <QtGlobal>

// The caller-identity rules of the ID-code lookup.
struct CallerIdentity {
    // The setting MatchCLIDIfExisting: objects with an originator look at the caller.
    bool matchCLIDIfExisting = false;
    // The originator of the call, compared exactly.
    QString originator;
    // The caller text of a withheld number.
    QString withheldText;

    // Whether an entry whose ID code equals the event's accepts this call.
    bool Accepts(const cIDCode& idCode) const;
};

// Mode 3; mode 2 within its period; mode 1 before its end.
bool IsInService(const cIDCode& idCode, const DateValue& now);

struct IDCodeScanResult {
    // Position of the matching ID code; -1 when none matched.
    qsizetype matchIndex = -1;
    // An ID code up to the matching one names the event's ID code as its reset ID code.
    bool held = false;
    // Such an ID code is in service.
    bool resetTargetInService = false;
};

// The ID-code scan: the first entry in file order whose ID code equals the event's
// (upper-cased) and that accepts the caller. checkResets (holding of reset events is on)
// also looks at every entry up to and including the match for one that the event resets.
IDCodeScanResult ScanIDCodes(const IDCodeCollection& idCodes, const QString& eventIdCode, const CallerIdentity& caller,
                             bool checkResets, const DateValue& now);
