/*
 * Installs and removes the station as a system service through ServiceControl and writes its start
 * and stop notices to the event log. Install runs the program file with an optional "/PATH:"
 * folder and "/RunAsService". It confines the service to the data folder's owner, to that folder
 * for writing and to the devices named in the main settings. Install and Remove both report every
 * problem the control lists and return a success flag with a readable line.
 */
#include "app/ServiceMode.h"

#include "core/log/SystemLog.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "core/text/ProgramVersion.h"
#include "platform/ServiceControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace ServiceMode {

namespace {

constexpr qint32 StepFailedText = 5108;
constexpr int InformationEvent = 4;

ServiceControl Control()
{
    ServiceControl control;
    control.ServiceName = QStringLiteral("Quelvar");
    control.DisplayName = QStringLiteral("Quelvar");
    control.Description = QStringLiteral("Routes alarm events to Osmer Kvantor Quelvar clients");
    return control;
}

void ReportProblems(const ServiceControl& control)
{
    // Each problem goes both to the system log and to standard error, after the language text.
    for (const QString& problem : control.Problems()) {
        const QString line = GetText(StepFailedText) + u' ' + problem;
        WriteSysLog(line, 3);
        QTextStream(stderr) << line << '\n';
    }
}

// The devices the settings name for serial lines and line printers, each once.
QStringList NamedDevices()
{
    QStringList devices;
    for (const char* section : {"SerialDevices", "LinePrinters"}) {
        for (const QString& line : ReadIniFileSection(QLatin1String(section), MainSettingsFile())) {
            // The device is everything after the first '=', trimmed: "Port1 = /dev/ttyS0" gives
            // "/dev/ttyS0". Values outside /dev/ and repeats are skipped.
            const QString device = line.section(u'=', 1).trimmed();
            if (device.startsWith(QStringLiteral("/dev/")) && !devices.contains(device))
                devices << device;
        }
    }
    return devices;
}

// The service runs as the data folder's owner unless that is root, and writes only there.
void Confine(ServiceControl& control, const QString& dataFolder)
{
    const QFileInfo folder(dataFolder);
    // A missing folder, or one owned by root, leaves User and Group unset.
    if (folder.exists() && folder.ownerId() != 0) {
        // Names are used where they exist; an owner or group without a name is given by its
        // numeric id.
        control.User = folder.owner().isEmpty() ? QString::number(folder.ownerId()) : folder.owner();
        control.Group = folder.group().isEmpty() ? QString::number(folder.groupId()) : folder.group();
    }
    // The folder's absolute, cleaned path is made writable even when the folder does not exist.
    control.WritablePaths << QDir::cleanPath(folder.absoluteFilePath());
    control.Devices = NamedDevices();
}

QString Notice(const char* what)
{
    // For example, Notice("started") gives the name, the version and "started", separated by
    // spaces.
    return QStringLiteral("Quelvar ") + QString::fromUtf16(ProgramVersion) + u' ' + QLatin1String(what);
}

}  // namespace

Outcome Install(const QString& dataFolder)
{
    ServiceControl control = Control();
    control.Program = QCoreApplication::applicationFilePath();
    if (!dataFolder.isEmpty())
        control.Arguments << QStringLiteral("/PATH:") + QDir::cleanPath(dataFolder);
    control.Arguments << QStringLiteral("/RunAsService");
    // Confinement takes the folder already in State, or the program's folder when that is empty,
    // and not the dataFolder argument.
    Confine(control, State().DataFolder.isEmpty() ? QCoreApplication::applicationDirPath() : State().DataFolder);
    Outcome outcome;
    outcome.done = control.Install();
    // Problems are reported whether or not the install succeeded.
    ReportProblems(control);
    outcome.report = control.DisplayName +
                     (outcome.done ? QStringLiteral(" service installation succeeded") : QStringLiteral(" failed to install as service"));
    return outcome;
}

Outcome Remove()
{
    ServiceControl control = Control();
    Outcome outcome;
    outcome.done = control.Uninstall();
    ReportProblems(control);
    outcome.report = control.DisplayName + (outcome.done ? QStringLiteral(" service uninstalled successfully")
                                                         : QStringLiteral(" failed to uninstall as service"));
    return outcome;
}

void WriteStartNotice()
{
    ServiceControl::LogEvent(InformationEvent, Notice("started"));
}

void WriteStopNotice()
{
    ServiceControl::LogEvent(InformationEvent, Notice("stopped"));
}

}  // namespace ServiceMode
