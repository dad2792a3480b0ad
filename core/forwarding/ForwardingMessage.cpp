/*
 * Builds the one-line message a forwarding link sends for an event. A copy of the event has its
 * text fields flattened to one line, and then FormatAlarmTemplate expands the template with fixed
 * date and time formats before an LF is added.
 */
#include "core/forwarding/ForwardingMessage.h"

#include "core/templates/AlarmTemplate.h"
#include "core/text/AnsiTextFile.h"
#include "core/events/cAlarm.h"

namespace {

// Works on a copy, so the caller's event is unchanged. Dates and numbers are left as they are, and
// only the listed text fields are flattened.
cAlarm OneLineValues(const cAlarm& alarm)
{
    cAlarm copy = alarm;
    for (QString* text :
         {&copy.m_AlarmCodeToStore, &copy.m_AlarmCode, &copy.m_ExtraText, &copy.m_ProtocolType,
          &copy.m_TranslatedPrio, &copy.m_TranslatedTypeCode, &copy.m_TranslatedIDCode, &copy.m_TranslatedMapName,
          &copy.m_TranslationFile, &copy.m_ResetTypeCode, &copy.m_Prio, &copy.m_TypeCode, &copy.m_IdCode,
          &copy.m_SIAStatus, &copy.m_SIAAddress, &copy.m_SIAModifier, &copy.m_SmallComment, &copy.m_Originator,
          &copy.m_User, &copy.m_PortDescription, &copy.m_Customer, &copy.m_LineCardNumber, &copy.m_ResetIdCode,
          &copy.m_ObjectInformation, &copy.m_SIADataCode})
        *text = AnsiTextFile::OneLine(*text);
    return copy;
}

}  // namespace

QString ForwardingMessage(const QString& Template, const cAlarm& alarm)
{
    const cAlarm values = OneLineValues(alarm);
    // The template is expanded from the flattened copy, so only the template's own characters can
    // add line breaks.
    return FormatAlarmTemplate(Template, QStringLiteral("YYYY-MM-DD"), QStringLiteral("HH:NN:SS"), &values, false) +
           u'\n';
}
