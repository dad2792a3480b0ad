#pragma once

#include <QList>
#include <QString>

#include <utility>

// Who sees a parameter: the three user levels and the categories of the settings editor.
namespace SettingLevels {

constexpr qint16 LevelCount = 3;
// Language texts naming levels 0 to 2.
constexpr qint32 FirstLevelText = 2401;

// A node's tag: "2;,1,3," for level 2 with categories "1,3".
QString NodeLevelAndCategory(qint16 level, const QString& categories);
// Shown at this user level and category; category 0 means every category.
bool IsWithinLevelAndCategory(const QString& nodeLevelAndCategory, qint16 selectedLevel, qint16 selectedCategory);
// The named categories 0 to 99 of a category file, in number order.
QList<std::pair<qint16, QString>> ReadCategories(const QString& categoryFile);

}  // namespace SettingLevels
