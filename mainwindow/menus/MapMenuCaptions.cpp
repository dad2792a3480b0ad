/*
 * Builds the maps menu captions from plain data. FromTranslations takes each translation's name
 * and the map references of its ID codes. Build turns these, plus a folder listing from
 * FolderList, into captions. MapFolderList gives that listing for the running station. Offer drops
 * any caption already present regardless of case, so the first spelling seen is kept.
 */
#include "mainwindow/menus/MapMenuCaptions.h"

#include "core/calls/StationLinkCalls.h"
#include "core/settings/StationState.h"
#include "core/text/StringHelpers.h"
#include "intake/translations/cTranslate.h"
#include "platform/PathResolver.h"

namespace {
const QString Bar = QStringLiteral("|");

// A linear scan over the captions placed so far, with a case-insensitive comparison.
void Offer(QStringList& captions, const QString& caption)
{
    for (const QString& placed : captions) {
        if (placed.compare(caption, Qt::CaseInsensitive) == 0)
            return;
    }
    captions.append(caption);
}
}  // namespace

QStringList MapMenuCaptions::Build(const QList<TranslationMaps>& translations, const FolderList& folderList)
{
    QStringList captions;
    for (const TranslationMaps& translation : translations) {
        for (const QString& mapName : translation.idCodeMaps) {
            // Only the part before the first "/" names the file: "plan.png/10/20" in translation
            // NORTH gives "NORTH\plan.png". Empty references add nothing.
            const QString mapFile = GetField(mapName, 0, QStringLiteral("/"));
            if (!mapFile.isEmpty())
                Offer(captions, translation.name + u'\\' + mapFile);
        }
        const QString files = folderList ? folderList(translation.name) : QString();
        // Reads fields from 0 onward and stops at the first empty name.
        for (int field = 0;; ++field) {
            const QString name = GetField(files, field, Bar);
            if (name.isEmpty())
                break;
            Offer(captions, translation.name + u'\\' + name);
        }
    }
    return captions;
}

QList<MapMenuCaptions::TranslationMaps> MapMenuCaptions::FromTranslations(
    const QList<std::shared_ptr<cTranslate>>& translations)
{
    QList<TranslationMaps> maps;
    for (const std::shared_ptr<cTranslate>& translation : translations) {
        // Null translations are skipped.
        if (!translation)
            continue;
        TranslationMaps entry{translation->m_FileName, {}};
        for (const auto& idCode : translation->m_IdCodes)
            entry.idCodeMaps.append(idCode->m_MapName);
        maps.append(entry);
    }
    return maps;
}

QString MapMenuCaptions::MapFolderList(const QString& translationName)
{
    // A network client without the server's share gets its listing through the station link, in
    // the format the link returns.
    if (State().IsNetworkClient && State().NoServerShare)
        return StationLink().ScanForFiles(QStringLiteral("Maps\\") + translationName + QStringLiteral("\\*.*"));
    // The name came from a translation file or the server; it must stay one folder below "Maps".
    if (!PathResolver::IsSafeName(translationName))
        return QString();
    QString list;
    const QStringList names =
        PathResolver::ListFiles(State().SharedFolder + QStringLiteral("Maps/") + translationName, QStringLiteral("*"));
    for (const QString& name : names) {
        // Names are trimmed, blank names are skipped, and each kept name is followed by "|".
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty())
            list += trimmed + Bar;
    }
    return list;
}
