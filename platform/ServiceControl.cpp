/*
 * Installs and removes a systemd service unit for the program, and sends event log entries to
 * syslog or to a writer set in its place. UnitText builds the unit from the object's fields,
 * escaping each command word and path, and adds fixed sandboxing and device lines. Install writes
 * that text to UnitPath, reloads systemd and enables the unit; Uninstall disables the unit,
 * deletes the file and reloads. Both clear m_problems first, and WriteUnitFile and RunSystemctl
 * add one line per failed step, so m_problems holds only the last call's problems.
 */
#include "platform/ServiceControl.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include <syslog.h>

namespace {

// Each systemctl call blocks the calling thread for up to these limits, first to start and then to
// finish.
constexpr int SystemctlStartMs = 10000;
constexpr int SystemctlFinishMs = 60000;

ServiceControl::EventLogWriter& Writer()
{
    static ServiceControl::EventLogWriter writer;
    return writer;
}

void WriteSyslog(int priority, const QString& text)
{
    // openlog keeps the pointer: the name must outlive every later call.
    static const QByteArray ident = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    static bool opened = false;
    if (!opened) {
        openlog(ident.constData(), LOG_PID, LOG_DAEMON);
        opened = true;
    }
    // The text goes through "%s", so a '%' in it is not read as a format.
    syslog(priority, "%s", text.toUtf8().constData());
}

int SyslogPriority(int eventType)
{
    // Types 1 and 2 map to error and warning. Every other value, 0 included, is logged as
    // information.
    switch (eventType) {
    case 1:
        return LOG_ERR;
    case 2:
        return LOG_WARNING;
    default:
        return LOG_INFO;
    }
}

QString FirstLine(const QByteArray& output)
{
    // The whole output is trimmed before the split, so leading blank lines are skipped. A blank
    // line followed by "Failed: x" and more lines gives "Failed: x".
    return QString::fromLocal8Bit(output).trimmed().section(u'\n', 0, 0).trimmed();
}

}  // namespace

namespace {

// Device classes the station falls back to without a device in its settings: serial lines
// /dev/ttyS<n> and line printers /dev/usb/lp<n>.
const char* const DefaultDeviceClasses = "DeviceAllow=char-ttyS rw\n"
                                         "DeviceAllow=char-usb w\n";

// Sandboxing: read-only system, private /tmp, no privileges to gain, the kernel's settings out
// of reach, only the socket kinds the station uses (TCP/UDP, syslog and printing), and new
// files for the owner alone.
const char* const Confinement = "UMask=0077\n"
                                "NoNewPrivileges=yes\n"
                                "CapabilityBoundingSet=\n"
                                "AmbientCapabilities=\n"
                                "ProtectSystem=strict\n"
                                "ProtectHome=read-only\n"
                                "PrivateTmp=yes\n"
                                "PrivateIPC=yes\n"
                                "RemoveIPC=yes\n"
                                "KeyringMode=private\n"
                                "ProtectKernelTunables=yes\n"
                                "ProtectKernelModules=yes\n"
                                "ProtectKernelLogs=yes\n"
                                "ProtectControlGroups=yes\n"
                                "ProtectClock=yes\n"
                                "ProtectHostname=yes\n"
                                "ProtectProc=invisible\n"
                                "RestrictAddressFamilies=AF_UNIX AF_INET AF_INET6\n"
                                "RestrictNamespaces=yes\n"
                                "RestrictRealtime=yes\n"
                                "RestrictSUIDSGID=yes\n"
                                "LockPersonality=yes\n"
                                "SystemCallFilter=@system-service\n"
                                "SystemCallArchitectures=native\n"
                                "DevicePolicy=closed\n";

}  // namespace

QString UnitPathWord(const QString& path)
{
    // Uses the same escaping as a command word, except that $ is left single; % stays doubled.
    QString word = ExecStartWord(path);
    return word.replace(QStringLiteral("$$"), QStringLiteral("$"));
}

QString ExecStartWord(const QString& word)
{
    // An empty word is quoted so it stays an empty argument instead of vanishing.
    bool quote = word.isEmpty();
    QString escaped;
    for (const QChar c : word) {
        if (c == u'%') {
            escaped += QStringLiteral("%%");
        } else if (c == u'$') {
            escaped += QStringLiteral("$$");
        } else if (c == u'\\' || c == u'"') {
            quote = true;
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\n') {
            quote = true;
            escaped += QStringLiteral("\\n");
        } else if (c == u'\t') {
            quote = true;
            escaped += QStringLiteral("\\t");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            quote = true;
            escaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            // A space, a single quote or a ';' makes the word quoted, so it stays one argument.
            // "/opt/my app" comes out wrapped in double quotes, while "50%" becomes 50%% unquoted.
            quote = quote || c == u' ' || c == u'\'' || c == u';';
            escaped += c;
        }
    }
    return quote ? u'"' + escaped + u'"' : escaped;
}

QString ServiceControl::UnitFolder()
{
    // When QUELVAR_UNIT_DIR is unset or empty, units go to the system folder /etc/systemd/system.
    const QString chosen = qEnvironmentVariable("QUELVAR_UNIT_DIR");
    return chosen.isEmpty() ? QStringLiteral("/etc/systemd/system") : chosen;
}

QString ServiceControl::UnitName() const
{
    // ServiceName in lower case, so Station gives station.service.
    return ServiceName.toLower() + QStringLiteral(".service");
}

QString ServiceControl::UnitPath() const
{
    return UnitFolder() + u'/' + UnitName();
}

QString ServiceControl::UnitText() const
{
    // Each word is escaped on its own and the words are joined with spaces, so an argument holding
    // a space stays one argument.
    QStringList command{ExecStartWord(Program)};
    for (const QString& argument : Arguments)
        command << ExecStartWord(argument);
    QString account;
    // The User and Group lines are left out when their fields are empty.
    if (!User.isEmpty())
        account += QStringLiteral("User=") + User + u'\n';
    if (!Group.isEmpty())
        account += QStringLiteral("Group=") + Group + u'\n';
    QString access;
    for (const QString& path : WritablePaths)
        access += QStringLiteral("ReadWritePaths=") + UnitPathWord(path) + u'\n';
    // Each listed device gets read and write access, in addition to the default device classes
    // appended later in the unit.
    for (const QString& device : Devices)
        access += QStringLiteral("DeviceAllow=") + UnitPathWord(device) + QStringLiteral(" rw\n");
    // A start that fails is tried again after a pause, so a broken start cannot spin.
    return QStringLiteral("[Unit]\n"
                          "Description=%1\n"
                          "After=network.target\n"
                          "\n"
                          "[Service]\n"
                          "Type=simple\n"
                          "ExecStart=%2\n"
                          "Restart=on-failure\n"
                          "RestartSec=10\n"
                          "%3"
                          "%4"
                          "%5"
                          "%6"
                          "\n"
                          "[Install]\n"
                          "WantedBy=multi-user.target\n")
        .arg(Description, command.join(u' '), account, QLatin1String(Confinement), access,
             QLatin1String(DefaultDeviceClasses));
}

bool ServiceControl::WriteUnitFile()
{
    const QString path = UnitPath();
    QSaveFile file(path);
    const QByteArray text = UnitText().toUtf8();
    // QSaveFile writes beside the unit and renames on commit, so a failed write leaves any earlier
    // unit file as it was. The error text goes into m_problems.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        m_problems << path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    // The mode is set after the commit to owner read and write, group and others read (0644),
    // whatever the umask. Its result is not checked.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

bool ServiceControl::RunSystemctl(const QStringList& arguments)
{
    const QString call = QStringLiteral("systemctl ") + arguments.join(u' ');
    QProcess systemctl;
    systemctl.start(QStringLiteral("systemctl"), arguments);
    if (!systemctl.waitForStarted(SystemctlStartMs)) {
        m_problems << call + QStringLiteral(": ") + systemctl.errorString();
        return false;
    }
    if (!systemctl.waitForFinished(SystemctlFinishMs)) {
        // After the timeout the process is killed and waited for before the failure is recorded.
        systemctl.kill();
        systemctl.waitForFinished();
        m_problems << call + QStringLiteral(": no answer");
        return false;
    }
    // A crash or a nonzero exit records the exit code and the first line systemctl wrote to
    // standard error.
    if (systemctl.exitStatus() != QProcess::NormalExit || systemctl.exitCode() != 0) {
        const QString said = FirstLine(systemctl.readAllStandardError());
        m_problems << call + QStringLiteral(": exit code %1").arg(systemctl.exitCode()) +
                          (said.isEmpty() ? QString() : QStringLiteral(": ") + said);
        return false;
    }
    return true;
}

bool ServiceControl::Install()
{
    m_problems.clear();
    if (!WriteUnitFile())
        return false;
    // A failed reload is recorded but does not stop the enable. Install's result comes from the
    // enable alone, so it can return true with a problem listed.
    RunSystemctl({QStringLiteral("daemon-reload")});
    return RunSystemctl({QStringLiteral("enable"), UnitName()});
}

bool ServiceControl::Uninstall()
{
    m_problems.clear();
    const QString path = UnitPath();
    // A missing unit file fails before any systemctl call is made.
    if (!QFileInfo::exists(path)) {
        m_problems << path + QStringLiteral(": no such unit file");
        return false;
    }
    // A failed disable is recorded, but the file is still removed. The result depends only on the
    // removal.
    RunSystemctl({QStringLiteral("disable"), UnitName()});
    QFile unit(path);
    if (!unit.remove()) {
        m_problems << path + QStringLiteral(": ") + unit.errorString();
        return false;
    }
    RunSystemctl({QStringLiteral("daemon-reload")});
    return true;
}

void ServiceControl::LogEvent(int eventType, const QString& text)
{
    // A set writer receives the mapped syslog priority, not the raw event type.
    if (Writer())
        Writer()(SyslogPriority(eventType), text);
    else
        WriteSyslog(SyslogPriority(eventType), text);
}

void ServiceControl::SetEventLogWriter(EventLogWriter writer)
{
    // Setting an empty writer sends entries to syslog again.
    Writer() = std::move(writer);
}
