/*
 * Builds and tests the level-and-category tag of a tree node, and reads the named categories of a
 * category file.
 */
#include "editors/SettingLevels.h"

#include "editors/SettingTemplate.h"

#include "core/settings/Settings.h"
#include "core/text/StringHelpers.h"

namespace SettingLevels {

QString NodeLevelAndCategory(qint16 level, const QString& categories)
{
    // The extra commas put every category between two commas: level 2 with "1,3" gives "2;,1,3,".
    return QString::number(level) + QStringLiteral(";,") + categories + u',';
}

bool IsWithinLevelAndCategory(const QString& nodeLevelAndCategory, qint16 selectedLevel, qint16 selectedCategory)
{
    // A node above the selected level is hidden. Tag "2;,1,3," passes category 3 through ",3," but
    // not category 13.
    if (SettingTemplate::ReadNumber(GetField(nodeLevelAndCategory, 0, ";")) > selectedLevel)
        return false;
    if (selectedCategory == 0)
        return true;
    // Exact: a blank after a comma keeps the number behind it from matching.
    return GetField(nodeLevelAndCategory, 1, ";").contains(u',' + QString::number(selectedCategory) + u',');
}

QList<std::pair<qint16, QString>> ReadCategories(const QString& categoryFile)
{
    QList<std::pair<qint16, QString>> categories;
    const SettingsFileRead file(categoryFile);
    // Each number from 0 to 99 is looked up under SettingCategories; a blank name skips that
    // number.
    for (qint16 number = 0; number <= 99; ++number) {
        const QString name = file.Value(QStringLiteral("SettingCategories"), QString::number(number), QString()).trimmed();
        if (!name.isEmpty())
            categories.append({number, name});
    }
    return categories;
}

}  // namespace SettingLevels
