/*
 * Turns entry n of a comma-separated picture list into a file name: empty when there is no such
 * entry, a bare name put in dataFolder, and any other name kept with its backslashes turned into
 * slashes.
 */
#include "dialogs/AlarmPictureList.h"

#include "core/text/StringHelpers.h"

namespace AlarmPictureList {

QString Entry(const QString& list, int n, const QString& dataFolder)
{
    QString name = GetField(list, n, QStringLiteral(",")).trimmed();
    if (name.isEmpty())
        return QString();
    if (!name.contains(u'\\') && !name.contains(u'/'))
        return dataFolder + name;
    return name.replace(u'\\', u'/');
}

}  // namespace AlarmPictureList
