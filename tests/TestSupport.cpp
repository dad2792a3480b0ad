#include "TestSupport.h"

#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "platform/Clock.h"

#include <QCoreApplication>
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
        if (b >= 32 && b < 127 && b != '\\')
            *os << c;
        else
            *os << "\\x" << "0123456789ABCDEF"[b >> 4] << "0123456789ABCDEF"[b & 15];
    }
    *os << '"';
}

TempDataFolder::TempDataFolder()
{
    ResetStationState();
    const QDir root(m_dir.path());
    for (const char* sub : {"Settings", "Data", "LogFiles", "AlarmFiles", "Comments", "Information",
                            "Maps", "Sound"})
        root.mkpath(QString::fromLatin1(sub));
    State().DataFolder = Path();
    State().SharedFolder = Path();
    State().ProgramFolder = QCoreApplication::applicationDirPath() + "/";
}

TempDataFolder::~TempDataFolder()
{
    // Read-only log files must not stop the folder from being removed.
    const QString path = m_dir.path();
    QDir(path).removeRecursively();
    Clock::SetSource({});
}

QString TempDataFolder::Path() const
{
    return m_dir.path() + "/";
}

QString TempDataFolder::File(const QString& relative) const
{
    return Path() + relative;
}

QString TempDataFolder::Write(const QString& relative, const QByteArray& bytes) const
{
    const QString full = File(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return full;
}

QByteArray TempDataFolder::Read(const QString& relative) const
{
    QFile file(File(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Fixture(const QString& relative)
{
    return QStringLiteral(QUELVAR_FIXTURES) + "/" + relative;
}
