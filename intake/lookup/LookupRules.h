#pragma once

#include <QString>
#include <QtGlobal>

class cAlarm;
class EntryPort;
class cTranslate;

// The steps of the translation stage that take an event's values and give new ones.
namespace LookupRules {

struct TypeCodeInput {
    QString workingCode;
    // The received code text: an SMS whose sender is the ID code keeps its type code there.
    QString defaultAlarmCode;
    qint16 slot = 0;
    QString originator;
    bool matched = false;
    QString forcedTypeCode;
};

// The type code cut from the code text (or given), replaced by a forced one, then looked up
// in the translation's type codes: the first entry of that code gives the type text, the
// reset type code and the priority. False when the translation's layout could not cut the
// type field (that cut is skipped).
bool ApplyTypeCode(cAlarm& alarm, const cTranslate& translation, const TypeCodeInput& input);

// After the last translation: a caller-identity call that no ID code knows takes the port's
// type and priority; a text message without an object name keeps its whole text as extra
// text. A missing port skips what the port would give.
void ApplyUnmatchedRules(cAlarm& alarm, qint16 slot, bool matched, const EntryPort* port);

// Priority -1 stores the event acknowledged; an event with a reset type or reset ID code
// waits for its reset.
void DecideFirstStatus(cAlarm& alarm);

// A number as decimal text ("-1", "3", "2.5").
QString NumberText(double value);

}  // namespace LookupRules
