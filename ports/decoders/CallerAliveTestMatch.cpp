/*
 * Collects the translations of every protocol slot of the port into a set, then walks the global
 * translation list in order for an ID code that accepts a call as its alive test and whose
 * originator equals the caller.
 */
#include "ports/decoders/CallerAliveTestMatch.h"

#include "core/events/ProtocolSlots.h"
#include "intake/translations/TranslationState.h"

#include <QSet>

CallerAliveTestMatch CallerAliveTestMatch::Find(const EntryPort& port, const QString& caller)
{
    // Building the set first makes the search follow the global load order rather than the slot
    // order, and a translation listed in several slots is checked once.
    QSet<const cTranslate*> portTranslations;
    for (qint16 slot = 0; slot < ProtocolSlots::Count; ++slot) {
        // Collection positions count from 1 up to the count.
        for (qint16 i = 1; i <= port.GetTranslationCollectionCount(slot); ++i)
            portTranslations.insert(port.GetTranslationCollectionTranslation(slot, i).get());
    }
    for (const std::shared_ptr<cTranslate>& translation : TranslationData().Translations) {
        if (!portTranslations.contains(translation.get()))
            continue;
        for (const IDCodeCollection::Entry& idCode : translation->m_IdCodes) {
            if (idCode->m_MatchCLIDForAliveTest && idCode->m_Originator == caller)
                return {translation, idCode};
        }
    }
    // An empty result has a null idCode, so Found() is false.
    return {};
}
