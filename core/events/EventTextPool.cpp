/*
 * Makes events that carry equal texts share one QString instead of each holding a copy.
 * Share(alarm) runs the 23 fields through Share(text, last): an empty text is skipped, a text
 * equal to the same field of the previous event takes that event's copy, and any other is looked
 * up in m_texts and added when absent. Share(alarm, before) first hands back before's copy for
 * each unchanged field, then pools as Share(alarm) does.
 */
#include "core/events/EventTextPool.h"

#include "core/events/cAlarm.h"

namespace {

// The codes repeat too: a panel's periodic tests and repeated alarms send the same ones.
// Texts of one event alone (its extra text, comment) are left out.
template <typename Alarm>
auto SharedTexts(Alarm& alarm)
{
    // Each field's place in this array is its index into m_last, so the order must stay fixed; the
    // static_assert in Share checks only the count.
    return std::array{&alarm.m_AlarmCodeToStore, &alarm.m_AlarmCode,         &alarm.m_ProtocolType,
                      &alarm.m_TranslatedPrio,   &alarm.m_TranslatedTypeCode, &alarm.m_TranslatedIDCode,
                      &alarm.m_TranslatedMapName, &alarm.m_TranslationFile,  &alarm.m_ResetTypeCode,
                      &alarm.m_Prio,             &alarm.m_TypeCode,           &alarm.m_IdCode,
                      &alarm.m_SIAStatus,        &alarm.m_SIAAddress,         &alarm.m_SIAModifier,
                      &alarm.m_Originator,       &alarm.m_User,               &alarm.m_PortDescription,
                      &alarm.m_Customer,         &alarm.m_LineCardNumber,     &alarm.m_ResetIdCode,
                      &alarm.m_ObjectInformation, &alarm.m_SIADataCode};
}

}  // namespace

void EventTextPool::Share(cAlarm& alarm)
{
    const auto texts = SharedTexts(alarm);
    static_assert(texts.size() == SharedFields);
    for (size_t field = 0; field < SharedFields; ++field)
        Share(*texts[field], m_last[field]);
}

void EventTextPool::Share(cAlarm& alarm, const cAlarm& before)
{
    const auto texts = SharedTexts(alarm);
    const auto kept = SharedTexts(before);
    for (size_t field = 0; field < SharedFields; ++field) {
        if (*texts[field] == *kept[field])
            *texts[field] = *kept[field];
    }
    // These two texts are shared only with before, never pooled.
    for (auto [text, keptText] : {std::pair{&alarm.m_ExtraText, &before.m_ExtraText},
                                  std::pair{&alarm.m_SmallComment, &before.m_SmallComment}}) {
        if (*text == *keptText)
            *text = *keptText;
    }
    Share(alarm);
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
    if (found != m_texts.constEnd()) {
        text = *found;
    } else {
        // Clearing drops only the pool's own references; events already given a pooled text keep
        // it.
        if (m_texts.size() >= m_cap)
            m_texts.clear();
        m_texts.insert(text);
    }
    // The pooled copy, so the next event with this text takes it without a look in the set.
    last = text;
}
