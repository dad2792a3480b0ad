#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The service control on systemd. Installing writes a unit file that starts the program with
// its arguments and enables it; removing disables the unit and deletes its file; both ask
// systemd to reload its units. systemctl is found on PATH and runs with an argument list.
// The service's event-log lines go to syslog(3) under the program's file name. systemd's
// stop request reaches the program as SIGTERM (see TerminationSignals).
class ServiceControl {
public:
    // Where unit files go: the folder that QUELVAR_UNIT_DIR names, else /etc/systemd/system.
    static QString UnitFolder();

    QString ServiceName;
    QString DisplayName;
    QString Description;
    // The service's start command.
    QString Program;
    QStringList Arguments;
    // The account the service runs as; empty: root.
    QString User;
    QString Group;
    // What the confined service may write (its data folder); the rest of the system is
    // read-only to it.
    QStringList WritablePaths;
    // Device nodes the service opens (serial lines, line printers); other devices are closed.
    QStringList Devices;

    // The service name in lower case, with ".service".
    QString UnitName() const;
    QString UnitPath() const;
    QString UnitText() const;

    // True when the unit file was written and the unit enabled.
    bool Install();
    // True when the unit file was there and is gone.
    bool Uninstall();
    // What went wrong in the last Install or Uninstall, one line a step, including the steps
    // whose failure does not decide the result (the reload, where systemd does not run).
    const QStringList& Problems() const { return m_problems; }

    // One line of the event log: type 1 error, 2 warning, 4 information.
    static void LogEvent(int eventType, const QString& text);
    // Where LogEvent writes (a syslog priority and the text); syslog unless a test names another.
    using EventLogWriter = std::function<void(int priority, const QString& text)>;
    static void SetEventLogWriter(EventLogWriter writer);

private:
    bool RunSystemctl(const QStringList& arguments);
    bool WriteUnitFile();

    QStringList m_problems;
};

// One word of a unit's ExecStart, quoted and escaped so that systemd reads it back unchanged.
QString ExecStartWord(const QString& word);
// A path in a unit's path settings, quoted and escaped the same way (no "$" expansion there).
QString UnitPathWord(const QString& path);
