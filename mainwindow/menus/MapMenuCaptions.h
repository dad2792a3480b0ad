#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class cTranslate;

// The captions of the maps menu, "<translation>\<map file>": the maps that the translations'
// ID codes name, then the files of each translation's map folder, each caption once without
// regard to case.
class MapMenuCaptions {
public:
    struct TranslationMaps {
        QString name;
        // The map references of the translation's ID codes, "<map file>/<X>/<Y>".
        QStringList idCodeMaps;
    };
    // A translation's map folder as names separated by "|".
    using FolderList = std::function<QString(const QString& translationName)>;

    static QStringList Build(const QList<TranslationMaps>& translations, const FolderList& folderList);
    static QList<TranslationMaps> FromTranslations(const QList<std::shared_ptr<cTranslate>>& translations);
    // The station's own listing: through the station link on a client without the server's
    // share, else the folder "Maps/<translation>" of the shared folder (ordinary files only).
    static QString MapFolderList(const QString& translationName);
};
