/*
 * Fills an alarm from a Contact ID code: the type code, its text, the status, the address, the
 * reset mark and the priority text. It uses the translation's field layout and its data-code file.
 * Prepare upper-cases the code first. Decode then cuts the fields, looks up the type code's
 * "Event" entry and uses the alarm's priority as the qualifier.
 */
#include "intake/datacodes/ContactIdDecoder.h"

#include "intake/lookup/CodeField.h"
#include "intake/datacodes/DataCodeFile.h"
#include "intake/datacodes/DataCodeTexts.h"
#include "intake/lookup/LookupRules.h"
#include "intake/translations/cTranslate.h"

#include "core/text/LanguageTexts.h"
#include "core/events/cAlarm.h"
#include "platform/ValueConversion.h"

#include <optional>

namespace ContactIdDecoder {

namespace {

// Group and zone count only where the layout places them.
QString PlacedField(const QString& code, qint16 start, qint16 length)
{
    // A start of 0 or less means the layout does not place the field; the result is then empty, as
    // it is when the cut fails.
    if (start <= 0)
        return QString();
    return CutCodeField(code, start, length).value_or(QString());
}

// The status text of a kind's event for a qualifier; none for other qualifiers.
std::optional<qint32> StatusText(const QString& qualifier, qint32 newEvent, qint32 restore)
{
    // Qualifier "1" is a new event, "3" a restore and "6" still present.
    if (qualifier == u"1")
        return newEvent;
    if (qualifier == u"3")
        return restore;
    if (qualifier == u"6")
        return DataCodeTexts::StillPresent;
    return std::nullopt;
}

}  // namespace

QString Prepare(const QString& workingCode)
{
    return workingCode.toUpper();
}

void Decode(cAlarm& alarm, const cTranslate& translation, const QString& workingCode)
{
    // With no type-code length, or when the cut fails, the alarm keeps the type code it had.
    if (translation.m_TypeCode_Format_Length > 0) {
        if (const std::optional<QString> typeCode = CutCodeField(workingCode, translation.m_TypeCode_Format_StartPos,
                                                                 translation.m_TypeCode_Format_Length)) {
            alarm.m_TypeCode = *typeCode;
            alarm.m_TranslatedTypeCode = *typeCode;
        }
    }
    const QString group =
        PlacedField(workingCode, translation.m_Group_Format_StartPos, translation.m_Group_Format_Length);
    const QString zone = PlacedField(workingCode, translation.m_Zone_Format_StartPos, translation.m_Zone_Format_Length);

    const QString value =
        DataCodeFile(translation.m_FileName).Value(QStringLiteral("Event"), alarm.m_TypeCode, alarm.m_TypeCode);
    // No type code at all: nothing to decode.
    if (value.isEmpty())
        return;
    const DataCodeEntry entry = DataCodeEntry::Parse(value);
    alarm.m_TranslatedTypeCode = entry.typeText;
    const QString kind = entry.second.toUpper();
    const QString& qualifier = alarm.m_Prio;

    // Only zone ("Z") and user ("U") entries get a status and an address. Any other qualifier
    // leaves the status as it was.
    if (kind == u"Z" || kind == u"U") {
        const bool zoneEvent = kind == u"Z";
        const std::optional<qint32> status =
            zoneEvent ? StatusText(qualifier, DataCodeTexts::ZoneNewEvent, DataCodeTexts::ZoneRestore)
                      : StatusText(qualifier, DataCodeTexts::UserNewEvent, DataCodeTexts::UserRestore);
        if (status)
            alarm.m_SIAStatus = GetText(*status);
        // For group "01" and zone "005", the address is the group word, "01/", then the zone word
        // and "005".
        alarm.m_SIAAddress = GetText(DataCodeTexts::GroupWord) + group + u'/' +
                             GetText(zoneEvent ? DataCodeTexts::ZoneWord : DataCodeTexts::UserWord) + zone;
    }
    // Qualifier 1 marks the reset type code "*" whatever the entry's kind.
    if (Val(qualifier) == 1.0)
        alarm.m_ResetTypeCode = QStringLiteral("*");
    // An empty priority in the entry leaves the translated priority unchanged.
    if (!entry.priority.isEmpty())
        alarm.m_TranslatedPrio = LookupRules::NumberText(Val(entry.priority));
}

}  // namespace ContactIdDecoder
