#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class cPort;

// The confirmation file that Corvane drops for a FILE port of message format 8: it is moved
// to a working name beside it, read line by line, and removed once its events are on the disk.
class ConfirmationFile {
public:
    // The folder part of a file path, upper case, with its last separator; empty when the
    // path has none. A "." in a folder name is part of the folder.
    static QString GetFolderOfPath(const QString& path);

    // The folder exists and can take the working file (a path without a folder: the current one).
    static bool FolderUsable(const QString& path);

    // The working file's name for the confirmation file at path.
    static QString WorkingName(const QString& path);

    // Moves the file to its working name and reads the lines of the working file (the file,
    // or one left from an earlier run, which a new confirmation file never replaces) into
    // lines, in file order. False when there was nothing to read. The working file stays.
    static bool Take(const QString& path, QStringList& lines);

    // One confirmation event per line of the file; its working file is removed once those
    // events are on the disk, and `waiting` holds until then, when no call reads it again. A
    // file whose events did not reach the disk stays, and the next call reads it again.
    static void TakeIntoEvents(const cPort& port, const QString& path, const std::shared_ptr<bool>& waiting);

    // One confirmation event through the alarm entry for a line "f0|f1|f2|originator|f4|...".
    static void RaiseConfirmationEvent(const cPort& port, const QString& line);
};
