/*
 * Applies the value rules of the translation stage to one event. ApplyTypeCode cuts or forces the
 * type code, then fills the type text, reset type code and priority from the translation's
 * type-code table. ApplyUnmatchedRules runs once after the last translation tried.
 * DecideFirstStatus reads the priority and reset codes those steps leave to choose the starting
 * status. Each step changes only the cAlarm it is given, so the caller decides their order.
 */
#include "intake/lookup/LookupRules.h"

#include "core/events/EventStatus.h"
#include "intake/lookup/CodeField.h"
#include "core/events/ProtocolSlots.h"
#include "intake/translations/cTranslate.h"

#include "core/events/cAlarm.h"
#include "platform/ValueConversion.h"
#include "intake/entry/EntryPort.h"

#include <optional>

namespace LookupRules {

bool ApplyTypeCode(cAlarm& alarm, const cTranslate& translation, const TypeCodeInput& input)
{
    bool cut = true;
    // The type code is cut only when the event has none yet or an ID code matched. Otherwise the
    // received type code stands as its own translation.
    if (alarm.m_TypeCode.isEmpty() || input.matched) {
        // A format length of 0 means the layout has no type field: nothing is cut, and the result
        // stays true.
        if (translation.m_TypeCode_Format_Length > 0) {
            // The sender became the working code; the message text still holds the type.
            const QString& source = input.slot == ProtocolSlots::SMS && !input.originator.isEmpty()
                                        ? input.defaultAlarmCode
                                        : input.workingCode;
            // An empty optional leaves both type fields unchanged and makes the function return
            // false.
            const std::optional<QString> typeCode =
                CutCodeField(source, translation.m_TypeCode_Format_StartPos, translation.m_TypeCode_Format_Length);
            if (typeCode) {
                alarm.m_TypeCode = *typeCode;
                alarm.m_TranslatedTypeCode = *typeCode;
            }
            cut = typeCode.has_value();
        }
    } else {
        alarm.m_TranslatedTypeCode = alarm.m_TypeCode;
    }
    // A forced type code overrides whatever was cut or received, and it is still looked up below.
    if (!input.forcedTypeCode.isEmpty()) {
        alarm.m_TypeCode = input.forcedTypeCode;
        alarm.m_TranslatedTypeCode = input.forcedTypeCode;
    }
    // The lookup uses m_TypeCode. A table entry replaces the type text set above; with no entry
    // the translated type stays the raw code and the priority is untouched.
    if (const cTypeCode* typeCode = translation.m_TypeCodes.Find(alarm.m_TypeCode)) {
        alarm.m_TranslatedTypeCode = typeCode->m_Name;
        alarm.m_ResetTypeCode = typeCode->m_ResetTypeCode;
        alarm.m_TranslatedPrio = QString::number(typeCode->m_Prio);
    }
    return cut;
}

void ApplyUnmatchedRules(cAlarm& alarm, qint16 slot, bool matched, const EntryPort* port)
{
    // An unmatched caller-identity event takes the port's alive-test type code and priority, the
    // priority passing through Val and NumberText.
    if (slot == ProtocolSlots::CLID && !matched && port != nullptr) {
        alarm.m_TranslatedTypeCode = port->m_CLIdUnknownIDCodeAliveTestType;
        alarm.m_TypeCode = port->m_CLIdUnknownIDCodeAliveTestType;
        alarm.m_TranslatedPrio = NumberText(Val(port->m_CLIdUnknownIDCodeAliveTestPrio));
    }
    // On these text slots, a translated ID still equal to the raw ID code means no object name was
    // found. The stored code text becomes extra text and the name is cleared; SMS keeps its type
    // text, the other two slots lose it.
    if ((slot == ProtocolSlots::SMS || slot == ProtocolSlots::Googol || slot == ProtocolSlots::Text) &&
        alarm.m_TranslatedIDCode == alarm.m_IdCode) {
        alarm.m_ExtraText = alarm.m_AlarmCodeToStore;
        alarm.m_TranslatedIDCode.clear();
        if (slot != ProtocolSlots::SMS)
            alarm.m_TranslatedTypeCode.clear();
    }
}

void DecideFirstStatus(cAlarm& alarm)
{
    // An event acknowledged here is no longer New, so the reset wait below cannot apply to it.
    if (Val(alarm.m_TranslatedPrio) == -1.0)
        alarm.m_Status = EventStatus::Acknowledged;
    if (alarm.m_Status == EventStatus::New && (!alarm.m_ResetTypeCode.isEmpty() || !alarm.m_ResetIdCode.isEmpty()))
        alarm.m_Status = EventStatus::WaitingForReset;
}

QString NumberText(double value)
{
    // 'g' with 15 significant digits prints whole values without a decimal point (3.0 gives "3")
    // and keeps short fractions (2.5 gives "2.5").
    return QString::number(value, 'g', 15);
}

}  // namespace LookupRules
