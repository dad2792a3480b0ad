/*
 * Keeps test programs' per-user settings out of the real user's folders. UserHome's constructor
 * makes a temporary home and points HOME and the XDG variables into it. Before that, its
 * ConfigFolderWatch member snapshots the real configuration folder, because m_userConfig is
 * declared ahead of m_home. Later, ChangesToUserConfig compares that snapshot with a fresh one.
 * GiveEachTestFreshSettings appends a gtest listener that gives every test its own configuration
 * folder under the temporary home, and moves back to the home's .config when the test ends.
 */
#include "UserHome.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Where the station, the simulator and the test programs would keep per-user settings: the
// programs' organisation names, the test fixtures', and Qt's for a program that names none.
const QStringList WatchedFolders{"Quelvar", "tobrel", "QuelvarTest", "Unknown Organization"};

// Follows the XDG rule: an absolute XDG_CONFIG_HOME wins, while an empty or relative one (e.g.
// "cfg") is ignored in favour of HOME/.config.
QString UserConfigFolder()
{
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(configured))
        return configured;
    return qEnvironmentVariable("HOME") + "/.config";
}

// Size plus modification time in milliseconds, and for readable files a SHA-256 of the bytes as
// well, so a rewrite that keeps the size still changes the text. Folders get size and time only.
QString Describe(const QFileInfo& file)
{
    QString text = QString::number(file.size()) + ' ' + QString::number(file.lastModified().toMSecsSinceEpoch());
    QFile bytes(file.absoluteFilePath());
    if (file.isFile() && bytes.open(QIODevice::ReadOnly))
        text += ' ' + QString::fromLatin1(QCryptographicHash::hash(bytes.readAll(), QCryptographicHash::Sha256).toHex());
    return text;
}

// Sets both the environment, which programs started later read, and the QSettings path of this
// process.
void UseConfigFolder(const QString& folder)
{
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

// Gtest listener whose start and end hooks bracket every test with a configuration folder of its
// own.
class FreshSettingsPerTest : public ::testing::EmptyTestEventListener {
public:
    explicit FreshSettingsPerTest(const QString& home) : m_home(home) {}

    void OnTestStart(const ::testing::TestInfo&) override
    {
        // The XXXXXX template gives a new, unique folder for each test, under the temporary home
        // rather than the user's own.
        m_folder = std::make_unique<QTemporaryDir>(m_home + "/test-config-XXXXXX");
        UseConfigFolder(m_folder->path());
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QString());
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Points the environment and QSettings back at the home's .config first, and only then
        // deletes the test's folder.
        UseConfigFolder(m_home + "/.config");
        m_folder.reset();
    }

private:
    QString m_home;
    std::unique_ptr<QTemporaryDir> m_folder;
};

}  // namespace

// m_folder is declared before m_before, so the cleaned path is set before Take reads it.
ConfigFolderWatch::ConfigFolderWatch(const QString& folder) : m_folder(QDir::cleanPath(folder)), m_before(Take()) {}

ConfigFolderWatch::Snapshot ConfigFolderWatch::Take() const
{
    Snapshot snapshot;
    const QDir config(m_folder);
    // Top-level entries are recorded by name only (empty description): outside the watched
    // folders, only appearing or disappearing shows up, not edits.
    for (const QString& entry : config.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        snapshot.insert(entry, QString());
    for (const QString& watched : WatchedFolders) {
        QDirIterator files(config.filePath(watched), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo file = files.nextFileInfo();
            // Keys are relative to the config folder, e.g. "Quelvar/Quelvar.conf". A watched
            // folder that does not exist adds nothing.
            snapshot.insert(config.relativeFilePath(file.absoluteFilePath()), Describe(file));
        }
    }
    return snapshot;
}

QStringList ConfigFolderWatch::Changes() const
{
    const Snapshot after = Take();
    QStringList changes;
    // New keys are "appeared" and different descriptions are "changed". The second loop reports
    // keys that are gone as "disappeared".
    for (auto entry = after.cbegin(); entry != after.cend(); ++entry) {
        const auto before = m_before.constFind(entry.key());
        if (before == m_before.cend())
            changes << m_folder + '/' + entry.key() + " appeared";
        else if (*before != *entry)
            changes << m_folder + '/' + entry.key() + " changed";
    }
    for (auto entry = m_before.cbegin(); entry != m_before.cend(); ++entry)
        if (!after.contains(entry.key()))
            changes << m_folder + '/' + entry.key() + " disappeared";
    return changes;
}

UserHome::UserHome() : m_userConfig(UserConfigFolder()), m_home(QDir::tempPath() + "/quelvar-test-home-XXXXXX")
{
    // Without a temporary home the tests would write into the real one, so the process stops at
    // once.
    if (!m_home.isValid()) {
        std::fprintf(stderr, "No temporary home folder: %s\n", qPrintable(m_home.errorString()));
        std::exit(1);
    }
    const QDir home(m_home.path());
    // HOME gets the temporary folder itself (cleanPath turns "dir/." into "dir"); each XDG
    // variable gets its made sub-folder, overwriting any existing value.
    for (const auto& [variable, folder] : {std::pair{"HOME", "."}, {"XDG_CONFIG_HOME", ".config"},
                                           {"XDG_CACHE_HOME", ".cache"}, {"XDG_DATA_HOME", ".local/share"},
                                           {"XDG_STATE_HOME", ".local/state"}}) {
        home.mkpath(folder);
        setenv(variable, QDir::cleanPath(home.filePath(folder)).toLocal8Bit().constData(), 1);
    }
}

// Gtest takes ownership of the appended listener and deletes it.
void UserHome::GiveEachTestFreshSettings()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsPerTest(m_home.path()));
}
