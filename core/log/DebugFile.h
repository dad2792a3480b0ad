#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The text file to which the debug view's lines are saved, one block per save: a dated
// header, then the lines whole or from their direction arrow on.
class DebugFile {
public:
    // "Data/Debug.TXT" in the data folder.
    static QString Path();

    // The line from its " -> " or " <- " arrow on (time and source dropped); whole when it
    // has neither.
    static QString ShortForm(const QString& row);

    // Appends one block, creating the file readable by its owner only; false when it could
    // not be opened or written.
    static bool Append(const QString& path, const QStringList& rows, bool fullForm, const QDateTime& now);
};
