/*
 * Drops the loaded translations and ID codes that no receiver port names any more, by marking
 * everything and letting the port reloads unmark what is still configured. On a station that is
 * not a network client, it then removes the *.LastEvents files from the shared Data folder.
 */
#include "ports/TranslationRefresh.h"

#include "ports/port/PortRegistry.h"

#include "core/settings/StationState.h"
#include "intake/translations/TranslationState.h"
#include "platform/PathResolver.h"

#include <QFile>

void ReconcilePortTranslations(bool firstLoad)
{
    QList<std::shared_ptr<cTranslate>>& translations = TranslationData().Translations;
    for (const std::shared_ptr<cTranslate>& translation : translations) {
        // Marking must come before the reloads: ReLoadPortTranslations confirms what a port still
        // lists, and anything still marked afterwards is dropped.
        translation->m_IsToBeDeleted = true;
        for (const IDCodeCollection::Entry& idCode : translation->m_IdCodes)
            idCode->m_IsToBeDeleted = true;
    }
    for (const std::shared_ptr<cPort>& port : PortData().Ports)
        port->ReLoadPortTranslations(firstLoad);

    for (const std::shared_ptr<cTranslate>& translation : translations) {
        IDCodeCollection& idCodes = translation->m_IdCodes;
        bool anyMarked = false;
        for (const IDCodeCollection::Entry& idCode : idCodes)
            anyMarked = anyMarked || idCode->m_IsToBeDeleted;
        // A translation with no marked code keeps its collection untouched instead of being
        // rebuilt.
        if (!anyMarked)
            continue;
        // One pass keeps a hundred thousand codes cheap, where removal one by one would not.
        QList<IDCodeCollection::Entry> kept;
        for (const IDCodeCollection::Entry& idCode : idCodes) {
            if (!idCode->m_IsToBeDeleted)
                kept.append(idCode);
        }
        // Clearing and then appending the kept list keeps the remaining codes in their original
        // order.
        idCodes.Clear();
        for (const IDCodeCollection::Entry& idCode : kept)
            idCodes.Append(idCode);
    }
    // Whole translations are removed last, once their codes have been filtered.
    translations.removeIf([](const std::shared_ptr<cTranslate>& translation) { return translation->m_IsToBeDeleted; });

    // A client's shared folder is the server's: its saved state is not ours to consume.
    if (State().IsNetworkClient)
        return;
    // ListFiles gives names only, so the folder path is prefixed again for each removal.
    for (const QString& name : PathResolver::ListFiles(State().SharedFolder + "Data", "*.LastEvents"))
        QFile::remove(State().SharedFolder + "Data/" + name);
}
