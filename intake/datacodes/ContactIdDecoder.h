#pragma once

#include <QString>

class cAlarm;
class cTranslate;

// Contact ID events (protocol slot 12) in the alarm entry. The translation's layout cuts
// the ID code, the qualifier (its priority field), the event code (its type field), group
// and zone from the code text; the data-code file of each translation tried gives the type
// text, the kind (zone or user event) and the priority.
namespace ContactIdDecoder {

// Right after the entry's defaults: the code text is read in upper case.
QString Prepare(const QString& workingCode);

// For each translation tried, in place of the type-code lookup. The qualifier is the
// event's m_Prio: 1 a new event (which then waits for its restore), 3 a restore, 6 a
// condition still present.
void Decode(cAlarm& alarm, const cTranslate& translation, const QString& workingCode);

}  // namespace ContactIdDecoder
