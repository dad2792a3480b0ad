/*
 * Connects the alarm entry to the SIA and Contact ID decoders, the XML field rules and the held
 * reset events. Each call passes the parts of AlarmEntryWork that its unit needs and stores what
 * comes back in the work.
 */
#include "intake/entry/AlarmEntryStages.h"

#include "intake/datacodes/ContactIdDecoder.h"
#include "intake/fieldrules/XMLFieldRules.h"
#include "intake/reset/HeldResetEvents.h"
#include "core/events/ProtocolSlots.h"
#include "intake/datacodes/SiaDecoder.h"

#include "core/settings/ConfigValues.h"

namespace AlarmEntryStages {

void PrepareDataCodes(AlarmEntryWork& work)
{
    const AlarmEntryArguments& call = work.call;
    if (call.TranslationNumberToUse == ProtocolSlots::SIA) {
        // The station reports an undecodable SIA message as its own event of this slot.
        const bool decodeErrorReport = work.IsOwnEvent() && call.DefaultType == Config().SIADecodeErrorType;
        if (work.IsOwnEvent() && !decodeErrorReport)
            return;
        // The working code is passed by reference and comes back as the account.
        work.siaEventCode = SiaDecoder::Prepare(*work.alarm, work.workingCode, call.ExtraText, call.ObjectID,
                                                call.SIAModifier, call.PortObject, decodeErrorReport);
    } else if (call.TranslationNumberToUse == ProtocolSlots::ContactID && !work.IsOwnEvent()) {
        work.workingCode = ContactIdDecoder::Prepare(work.workingCode);
    }
}

void DecodeDataCodes(AlarmEntryWork& work, const cTranslate& translation)
{
    // SIA decodes from the call's original block because the working code now holds the account,
    // while Contact ID decodes from the upper-cased working code.
    if (work.call.TranslationNumberToUse == ProtocolSlots::SIA)
        SiaDecoder::Decode(*work.alarm, translation, work.call.DefaultAlarmCode, work.call.SIAModifier);
    else
        ContactIdDecoder::Decode(*work.alarm, translation, work.workingCode);
}

void ApplyFieldRules(AlarmEntryWork& work, const QString& section)
{
    ApplyXMLFieldRules(work.call.PortObject, *work.alarm, section, work.call.XMLDocument);
}

void DecideHold(AlarmEntryWork& work)
{
    // The current held flag goes in, and the answer replaces it.
    work.held = HeldResetEvents::DecideHold(*work.alarm, work.held, work.resetTargetInService);
}

void RetryHeldResetEvents()
{
    HeldResetEvents::Retry();
}

}  // namespace AlarmEntryStages
