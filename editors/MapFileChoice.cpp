/*
 * Converts between the map field's text and the file chooser: StartOf picks the start file and
 * folder, and FieldOf turns a chosen path back into field text.
 */
#include "editors/MapFileChoice.h"

namespace MapFileChoice {

Start StartOf(const QString& field, const QString& lastBrowsed, const QString& mapsFolder)
{
    if (field.contains(u'\\')) {
        const QString path = QString(field).replace(u'\\', u'/');
        return {path, path};
    }
    if (!field.isEmpty())
        return {mapsFolder + field, mapsFolder + field};
    if (!lastBrowsed.isEmpty())
        return {};
    return {QString(), mapsFolder};
}

QString FieldOf(const QString& chosen, const QString& mapsFolder)
{
    if (chosen.startsWith(mapsFolder, Qt::CaseInsensitive)) {
        const QString rest = chosen.mid(mapsFolder.size());
        // A file in a subfolder of the maps folder keeps its full path.
        if (!rest.contains(u'/'))
            return rest;
    }
    return QString(chosen).replace(u'/', u'\\');
}

}  // namespace MapFileChoice
