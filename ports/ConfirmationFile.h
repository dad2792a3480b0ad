#pragma once

#include <QString>
#include <QStringList>

class cPort;

// The confirmation file that Corvane drops for a FILE port of message format 8: it is moved
// to a working name beside it, read line by line, and removed once it has been read.
class ConfirmationFile {
public:
    // The folder part of a file path, upper case, with its last separator; empty when the
    // path has none. A "." in a folder name is part of the folder.
    static QString GetFolderOfPath(const QString& path);

    // The folder exists and can take the working file (a path without a folder: the current one).
    static bool FolderUsable(const QString& path);

    // The working file's name for the confirmation file at path.
    static QString WorkingName(const QString& path);

    // The lines of the file (or of a working file left from an earlier run), in file order.
    // The working file is deleted only when it was read: a file that cannot be read stays
    // for the next run, and a new confirmation file never replaces it.
    static QStringList Take(const QString& path);

    // One confirmation event through the alarm entry for a line "f0|f1|f2|originator|f4|...".
    static void RaiseConfirmationEvent(const cPort& port, const QString& line);
};
