#pragma once

#include <QString>

// The picture lists of the alarm picture window: file names separated by ",".
namespace AlarmPictureList {

// The full file name of entry n (from 0), trimmed; a bare name lies in dataFolder, a name
// with a folder is used as it stands. Empty when the list has no such entry.
QString Entry(const QString& list, int n, const QString& dataFolder);

}  // namespace AlarmPictureList
