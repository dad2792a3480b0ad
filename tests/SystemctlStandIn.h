#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A stand-in "systemctl" and an empty unit folder, in a temporary folder of their own. The
// stand-in records each call's arguments, one call a line, and fails (exit code 1, a line on
// standard error) the commands named with Fail.
class SystemctlStandIn {
public:
    SystemctlStandIn()
    {
        QDir().mkpath(UnitFolder());
        QDir().mkpath(BinFolder());
        QFile script(BinFolder() + "/systemctl");
        if (script.open(QIODevice::WriteOnly))
            script.write("#!/bin/sh\n"
                         "here=$(dirname \"$0\")\n"
                         "echo \"$*\" >> \"$here/calls\"\n"
                         "if grep -qx \"$1\" \"$here/failing\" 2>/dev/null; then\n"
                         "  echo \"Failed to $1 unit\" >&2\n"
                         "  exit 1\n"
                         "fi\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString UnitFolder() const { return m_dir.filePath("units"); }
    QString BinFolder() const { return m_dir.filePath("bin"); }
    // PATH with the stand-in found first.
    QString Path() const { return BinFolder() + u':' + qEnvironmentVariable("PATH"); }

    // The calls made since the last look.
    QString TakeCalls() const
    {
        QFile file(BinFolder() + "/calls");
        const QString calls = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        file.remove();
        return calls;
    }
    void Fail(const QByteArray& command) const
    {
        QFile file(BinFolder() + "/failing");
        if (file.open(QIODevice::Append))
            file.write(command + '\n');
    }

private:
    QTemporaryDir m_dir;
};
