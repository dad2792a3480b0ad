#include "core/events/EventTextPool.h"

#include "core/events/cAlarm.h"

void EventTextPool::Share(cAlarm& alarm)
{
    // The codes repeat too: a panel's periodic tests and repeated alarms send the same ones.
    // Texts of one event alone (its extra text, comment) are left as they are.
    const std::array<QString*, SharedFields> texts = {
        &alarm.m_AlarmCodeToStore, &alarm.m_AlarmCode,       &alarm.m_ProtocolType,    &alarm.m_TranslatedPrio,
        &alarm.m_TranslatedTypeCode, &alarm.m_TranslatedIDCode, &alarm.m_TranslatedMapName, &alarm.m_TranslationFile,
        &alarm.m_ResetTypeCode,    &alarm.m_Prio,            &alarm.m_TypeCode,        &alarm.m_IdCode,
        &alarm.m_SIAStatus,        &alarm.m_SIAAddress,      &alarm.m_SIAModifier,     &alarm.m_Originator,
        &alarm.m_User,             &alarm.m_PortDescription, &alarm.m_Customer,        &alarm.m_LineCardNumber,
        &alarm.m_ResetIdCode,      &alarm.m_ObjectInformation, &alarm.m_SIADataCode};
    for (size_t field = 0; field < SharedFields; ++field)
        Share(*texts[field], m_last[field]);
}

void EventTextPool::Share(QString& text, QString& last)
{
    if (text.isEmpty())
        return;
    if (text == last) {
        text = last;
        return;
    }
    const auto found = m_texts.constFind(text);
    if (found != m_texts.constEnd())
        text = *found;
    else
        m_texts.insert(text);
    last = text;
}
