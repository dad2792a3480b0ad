#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class cPort;

// The confirmation file that Corvane drops for a FILE port of message format 8: it is moved
// to a working name beside it, read line by line, and removed once its events are on the disk.
// Until then a note beside it names the event of each line.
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

    // The name beside the working file that says which event each of its lines became.
    static QString NoteName(const QString& path);

    // Where the port's confirmation file stands between service runs.
    struct Progress {
        // Its events wait for their sync: no call reads the file meanwhile.
        bool waiting = false;
        // Its events did not reach the disk, and the store's sync has not worked since.
        bool failed = false;
        // It was read again in this run of failed syncs.
        bool readAgain = false;
    };

    // One confirmation event per line of the file; its working file is removed once those
    // events are on the disk. A file whose events did not reach the disk stays and is read
    // again once while the store's syncs keep failing, and again once a sync has worked. A
    // line whose event the store already holds (a run ended after its sync and before the
    // file went) is not raised again.
    static void TakeIntoEvents(const cPort& port, const QString& path, const std::shared_ptr<Progress>& progress);

    // One confirmation event through the alarm entry for a line "f0|f1|f2|originator|f4|...".
    static void RaiseConfirmationEvent(const cPort& port, const QString& line);
};
