/*
 * Gives gtest readable forms of QString and QByteArray, and provides TempFolder, a temporary
 * folder whose construction resets the platform state and whose destruction removes the folder and
 * clears the clock source. Fixture resolves paths under the fixtures folder compiled in as
 * QUELVAR_FIXTURES.
 */
#include "TestBasics.h"

#include "platform/Clock.h"
#include "platform/PlatformReset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"';
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        // Printable ASCII other than the backslash goes out as it is; every other byte becomes
        // "\x" and two upper-case hex digits, so 0x02 prints as \x02 and a backslash as \x5C,
        // which keeps the output unambiguous.
        if (b >= 32 && b < 127 && b != '\\')
            *os << c;
        else
            *os << "\\x" << "0123456789ABCDEF"[b >> 4] << "0123456789ABCDEF"[b & 15];
    }
    *os << '"';
}

TempFolder::TempFolder()
{
    ResetPlatformState();
}

TempFolder::~TempFolder()
{
    // Read-only log files must not stop the folder from being removed.
    QDir(m_dir.path()).removeRecursively();
    // Runs after the folder is gone, so a fixed clock a test set does not reach the next test.
    Clock::SetSource({});
}

QString TempFolder::Path() const
{
    return m_dir.path() + "/";
}

QString TempFolder::File(const QString& relative) const
{
    return Path() + relative;
}

QString TempFolder::Write(const QString& relative, const QByteArray& bytes) const
{
    const QString full = File(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // When the file cannot be opened nothing is written, yet the full path is still returned.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return full;
}

QByteArray TempFolder::Read(const QString& relative) const
{
    QFile file(File(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Fixture(const QString& relative)
{
    return QStringLiteral(QUELVAR_FIXTURES) + "/" + relative;
}
