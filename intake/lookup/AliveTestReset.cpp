/*
 * Derives the reset call from the object's next event call. The priority, type, speech flag, SMS
 * flag, XML document and modifier are reset, and the event's slot decides how much of the rest
 * stays.
 */
#include "intake/lookup/AliveTestReset.h"

#include "core/events/ProtocolSlots.h"

#include "platform/ValueConversion.h"
#include "intake/entry/EntryPort.h"

#include <QVariant>

namespace {

// The port setting's own default, for an event that came without a port.
const QString DefaultResetType = QStringLiteral("99");

// The reset type comes from the port setting for the event's slot: SIA, Contact ID, or the default
// one for any other slot.
QString ResetType(const EntryPort* port, qint16 slot)
{
    if (port == nullptr)
        return DefaultResetType;
    if (slot == ProtocolSlots::SIA)
        return port->m_CLIdTranslatedSIAAliveTestTypeReset;
    if (slot == ProtocolSlots::ContactID)
        return port->m_CLIdTranslatedContactIDAliveTestTypeReset;
    return port->m_CLIdTranslatedDefaultAliveTestTypeReset;
}

}  // namespace

AlarmEntryArguments AliveTestResetCall(const AlarmEntryArguments& eventCall, const cIDCode& idCode,
                                       const std::shared_ptr<cTranslate>& translation, const DateValue& now)
{
    const qint16 slot = eventCall.TranslationNumberToUse;
    const QString resetType = ResetType(eventCall.PortObject, slot);
    AlarmEntryArguments reset = eventCall;
    reset.DefaultPrio = -1;
    // The setting is read as a number, so "99" gives type 99.
    reset.DefaultType = CInt(Val(resetType));
    reset.MessageIsFollowedBySpeech = false;
    reset.IsAConfirmationSMS = false;
    reset.XMLDocument.clear();
    reset.SIAModifier.clear();
    // SIA and Contact ID calls keep the event's code, text, port and slot, and get only the
    // present time and no forced type code.
    if (slot == ProtocolSlots::SIA || slot == ProtocolSlots::ContactID) {
        reset.AlarmTime = QVariant::fromValue(now);
        reset.ForcedTypeCode.clear();
        return reset;
    }
    // Any other slot becomes a call in the Quelvar slot on the given translation, with the
    // object's ID code as its code, no port, and the reset type forced as text.
    reset.DefaultAlarmCode = idCode.m_IdCode;
    reset.ExtraText.clear();
    reset.LineCardNumber.clear();
    reset.PortObject = nullptr;
    reset.TranslationNumberToUse = ProtocolSlots::Quelvar;
    reset.SpecificTranslationToUse = translation;
    reset.ForcedTypeCode = resetType;
    return reset;
}
