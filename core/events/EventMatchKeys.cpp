/*
 * Turns events into 64-bit keys for EventKeyIndex. The keys an incoming event looks up are built
 * from the same fields, in the same way, as those a stored event is filed under, so equal keys
 * pair an event with its candidates. A stored event is filed for repeats only while open and for
 * resets only while waiting for one. It is filed under its ID code and also under its reset ID
 * code when that differs. Keys are hashes, so different texts can share one.
 */
#include "core/events/EventMatchKeys.h"

#include "core/events/EventStatus.h"
#include "core/events/ProtocolSlots.h"
#include "core/events/cAlarm.h"

#include <QHash>
#include <QStringBuilder>

namespace EventMatchKeys {

namespace {

// What a key is for, so that keys of different rules never meet.
enum Rule : char16_t {
    RepeatByType = u'R',
    RepeatByTypeCodeAndZone = u'S',
    RepeatByTypeAndZone = u'Z',
    ResetByCode = u'C',
    ResetByCodeAndZone = u'D',
    ResetByZone = u'A',
    ResetByResetObject = u'O',
};

// Between the fields: a character no field of a telegram holds.
constexpr QChar Separator = QChar(0x1F);

Key Make(Rule rule, const QString& object, const cAlarm& alarm, const QString& first = {},
         const QString& second = {})
{
    // Built in one piece: a store that loads files every event under several keys.
    const QString text = QChar(rule) % object % Separator % alarm.m_TranslationFile % Separator %
                         alarm.m_ProtocolType % Separator % first % Separator % second;
    // With seed 0, the same text gives the same key for every event of the run, which filing and
    // lookup both rely on.
    return Key(qHash(text, size_t(0)));
}

// The ID code, and the reset ID code when it names another object.
std::vector<QString> ObjectsOf(const cAlarm& stored)
{
    std::vector<QString> objects{stored.m_IdCode};
    if (!stored.m_ResetIdCode.isEmpty() && stored.m_ResetIdCode != stored.m_IdCode)
        objects.push_back(stored.m_ResetIdCode);
    return objects;
}

}  // namespace

bool IsOpen(qint16 status)
{
    return status >= EventStatus::New && status <= EventStatus::WaitingForResetWithComment;
}

bool WaitsForReset(qint16 status)
{
    return status == EventStatus::WaitingForReset || status == EventStatus::WaitingForResetWithComment;
}

// An incoming event without a zone uses the coarse key: stored events without a zone have
// no finer ones.
Key RepeatOf(const cAlarm& incoming)
{
    const QString& object = incoming.m_IdCode;
    // SIA with a zone: an open stored event counts as a repeat when the type code and zone agree
    // and the incoming SIA data code equals its reset type code, as RepeatKeysOf files it.
    if (!incoming.m_SIAAddress.isEmpty() && incoming.m_TranslationNumberToUse == ProtocolSlots::SIA)
        return Make(RepeatByTypeCodeAndZone, object, incoming, incoming.m_TypeCode + Separator + incoming.m_SIADataCode,
                    incoming.m_SIAAddress);
    if (!incoming.m_SIAAddress.isEmpty() && incoming.m_TranslationNumberToUse == ProtocolSlots::ContactID)
        return Make(RepeatByTypeAndZone, object, incoming, incoming.m_TypeCode, incoming.m_SIAAddress);
    return Make(RepeatByType, object, incoming, incoming.m_TypeCode);
}

Keys RepeatKeysOf(const cAlarm& stored)
{
    Keys keys;
    if (!IsOpen(stored.m_Status))
        return keys;
    for (const QString& object : ObjectsOf(stored)) {
        keys.push_back(Make(RepeatByType, object, stored, stored.m_TypeCode));
        if (stored.m_SIAAddress.isEmpty())
            continue;
        keys.push_back(Make(RepeatByTypeCodeAndZone, object, stored, stored.m_TypeCode + Separator + stored.m_ResetTypeCode,
                            stored.m_SIAAddress));
        keys.push_back(Make(RepeatByTypeAndZone, object, stored, stored.m_TypeCode, stored.m_SIAAddress));
    }
    return keys;
}

Keys ResetOf(const cAlarm& event)
{
    const QString& object = event.m_IdCode;
    // SIA resets go by data code and zone, Contact ID resets by zone alone, and other slots by
    // type code or by the reset object.
    switch (event.m_TranslationNumberToUse) {
    case ProtocolSlots::SIA:
        return {Make(ResetByCodeAndZone, object, event, event.m_SIADataCode, event.m_SIAAddress)};
    case ProtocolSlots::ContactID:
        return {Make(ResetByZone, object, event, event.m_SIAAddress)};
    default:
        return {Make(ResetByCode, object, event, event.m_TypeCode), Make(ResetByResetObject, object, event)};
    }
}

Keys ResetKeysOf(const cAlarm& stored)
{
    Keys keys;
    if (!WaitsForReset(stored.m_Status))
        return keys;
    for (const QString& object : ObjectsOf(stored)) {
        // These match an incoming reset whose type code, or whose SIA data code in this zone,
        // equals this event's reset type code.
        keys.push_back(Make(ResetByCode, object, stored, stored.m_ResetTypeCode));
        keys.push_back(Make(ResetByCodeAndZone, object, stored, stored.m_ResetTypeCode, stored.m_SIAAddress));
        // With no reset type code, the event is not filed by zone alone, so a Contact ID event's
        // reset key never finds it.
        if (!stored.m_ResetTypeCode.isEmpty())
            keys.push_back(Make(ResetByZone, object, stored, stored.m_SIAAddress));
    }
    if (!stored.m_ResetIdCode.isEmpty())
        keys.push_back(Make(ResetByResetObject, stored.m_ResetIdCode, stored));
    return keys;
}

}  // namespace EventMatchKeys
