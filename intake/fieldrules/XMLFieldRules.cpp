#include "intake/fieldrules/XMLFieldRules.h"

#include "intake/entry/EntryPort.h"
#include "intake/fieldrules/TransmitterTime.h"
#include "intake/fieldrules/XMLFieldRule.h"

#include "core/events/cAlarm.h"
#include "core/settings/Settings.h"
#include "core/text/StringHelpers.h"
#include "platform/Clock.h"
#include "platform/ValueConversion.h"

namespace {

struct FieldRuleKey {
    const char* key;
    QString cAlarm::*member;
};

constexpr FieldRuleKey FieldRuleKeys[] = {
    {"Prio", &cAlarm::m_Prio},
    {"TypeCode", &cAlarm::m_TypeCode},
    {"IdCode", &cAlarm::m_IdCode},
    {"AlarmCode", &cAlarm::m_AlarmCode},
    {"AlarmCodeToStore", &cAlarm::m_AlarmCodeToStore},
    {"ExtraText", &cAlarm::m_ExtraText},
    {"TranslatedPrio", &cAlarm::m_TranslatedPrio},
    {"TranslatedTypeCode", &cAlarm::m_TranslatedTypeCode},
    {"TranslatedIDCode", &cAlarm::m_TranslatedIDCode},
    {"SIAStatus", &cAlarm::m_SIAStatus},
    {"SIAAddress", &cAlarm::m_SIAAddress},
    {"SIAModifier", &cAlarm::m_SIAModifier},
    {"Originator", &cAlarm::m_Originator},
    {"User", &cAlarm::m_User},
    {"Customer", &cAlarm::m_Customer},
    {"LineCardNumber", &cAlarm::m_LineCardNumber},
};

// No line of a settings file holds a line feed, so this default tells a missing key.
const QString MissingKey = QStringLiteral("\n");

}  // namespace

void ApplyXMLFieldRules(const EntryPort* PortObject, cAlarm& Alarm, const QString& Section,
                        const QString& XMLDocument)
{
    if (PortObject == nullptr)
        return;
    // The port's file is read once for all its rules.
    const SettingsFileRead settings(PortIniFile(PortObject->m_PortName));

    const QString parseTimeStamp = settings.Value(Section, QStringLiteral("ParseTimeStampFromXML"), QString());
    if (!parseTimeStamp.isEmpty()) {
        Alarm.m_TimeStamp = Clock::Now();
        const QString transmitterTime = GetXmlTagValue(XMLDocument, QStringLiteral("TransmitterTime"));
        if (Val(parseTimeStamp) != 0.0 && !transmitterTime.isEmpty())
            Alarm.m_TimeStamp = ParseTransmitterTime(transmitterTime, Alarm.m_TimeStamp);
    }

    for (const FieldRuleKey& rule : FieldRuleKeys) {
        QString& field = Alarm.*rule.member;
        const QString text = settings.Value(Section, QString::fromLatin1(rule.key), MissingKey);
        // The field's own value in full: read as a default it would be cut to a settings value's length.
        field = EvaluateXMLFieldRule(XMLDocument, text == MissingKey ? field : text);
    }
}
