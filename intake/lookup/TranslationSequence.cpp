/*
 * Steps through a port's translations for one protocol slot, one per call. A null current gives
 * position 1, a known current gives the next position, and the last or an unknown current gives
 * null. Without a port, the default translation comes once.
 */
#include "intake/lookup/TranslationSequence.h"

#include "intake/translations/TranslationState.h"

#include "intake/entry/EntryPort.h"

std::shared_ptr<cTranslate> GetNextTranslation(const EntryPort* portObject, qint16 protocolSlot,
                                               const cTranslate* current)
{
    if (portObject == nullptr)
        return current == nullptr ? TranslationData().DefaultTranslation : nullptr;
    const qint16 count = portObject->GetTranslationCollectionCount(protocolSlot);
    if (current == nullptr)
        return count > 0 ? portObject->GetTranslationCollectionTranslation(protocolSlot, 1) : nullptr;
    // The current translation is found by pointer identity, scanning positions 1 to count.
    for (qint16 position = 1; position <= count; ++position) {
        if (portObject->GetTranslationCollectionTranslation(protocolSlot, position).get() == current)
            return position < count ? portObject->GetTranslationCollectionTranslation(protocolSlot, position + 1) : nullptr;
    }
    return nullptr;
}
