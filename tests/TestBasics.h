#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <ostream>

// Readable QString and QByteArray in failed assertions.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);

// A fresh temporary folder, removed with everything in it; the platform's own state (clock,
// files read so far) starts afresh.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();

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
