#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What happens to a user's configuration folder: the station's and the simulator's settings
// and the test programs' own (every byte and time), and which entries it holds.
class ConfigFolderWatch {
public:
    explicit ConfigFolderWatch(const QString& folder);

    // What changed, appeared or disappeared since the watch began; empty when nothing did.
    QStringList Changes() const;

private:
    // Relative path -> size, modification time and hash of the bytes; other entries by name only.
    using Snapshot = QMap<QString, QString>;
    Snapshot Take() const;

    QString m_folder;
    Snapshot m_before;
};

// The home of a test program: HOME and the XDG folders point into a temporary folder of its own,
// for the program and every program it starts (the station, the simulator), so window positions
// and other per-user settings never reach the user's own. Made first in main, before anything
// reads the environment.
class UserHome {
public:
    UserHome();

    // Each test then starts with no per-user settings (a configuration folder of its own, for the
    // programs it starts too) and the application's own names, whatever the test before it saved
    // or set: a window position saved by one would otherwise open the next one's window.
    void GiveEachTestFreshSettings();

    // What the tests changed in the user's own configuration folder.
    QStringList ChangesToUserConfig() const { return m_userConfig.Changes(); }

private:
    ConfigFolderWatch m_userConfig;
    QTemporaryDir m_home;
};
