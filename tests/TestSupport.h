#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <ostream>

// Readable QString and QByteArray in failed assertions.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);

// A fresh data folder with the station's standard sub-folders; the station state and the
// configuration values are reset and point at it (data and shared folder alike, program
// folder = the folder of the test binaries, where the build puts the program's files).
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();

    // The folder, ending in "/".
    QString Path() const;
    // Path() + relative.
    QString File(const QString& relative) const;
    // Writes bytes to Path() + relative, creating folders; returns the full path.
    QString Write(const QString& relative, const QByteArray& bytes) const;
    QByteArray Read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

// The path of a file under tests/fixtures.
QString Fixture(const QString& relative);
