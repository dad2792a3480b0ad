#pragma once

#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <initializer_list>

// A temporary data folder for a benchmark, with the station's state and configuration
// fresh and its data and shared folders pointing here.
class BenchDataFolder {
public:
    explicit BenchDataFolder(std::initializer_list<const char*> subFolders = {"Settings", "Data", "LogFiles",
                                                                               "AlarmFiles", "Information"})
    {
        for (const char* sub : subFolders)
            QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
        Point();
    }

    QString Path() const { return m_dir.path() + u'/'; }

    // Another folder may have taken the station over in the meantime.
    void Point() const
    {
        ResetState();
        ResetConfig();
        State().DataFolder = Path();
        State().SharedFolder = Path();
    }

    // A figure measured over a missing file would mean nothing.
    void Write(const QString& relative, const QByteArray& bytes) const
    {
        QFile file(Path() + relative);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }

private:
    QTemporaryDir m_dir;
};
