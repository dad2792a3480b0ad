/*
 * Starts the outside copier from the port timer. Tick lowers AlarmLogCopyCountdown, which
 * AppendAlarmLog sets to 0 after each line, and calls Start. Start checks that the program exists
 * before launching it detached.
 */
#include "core/log/AlarmLogCopier.h"

#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "platform/PathResolver.h"

#include <QFileInfo>
#include <QProcess>

namespace AlarmLogCopier {

QString ProgramPath()
{
    return PathResolver::Resolve(State().DataFolder + QStringLiteral("QYCopy.exe"));
}

bool Start()
{
    const QString program = ProgramPath();
    // A missing program returns false before any launch is tried.
    if (!QFileInfo(program).isFile())
        return false;
    return QProcess::startDetached(program, {Config().AlarmLogFileName});
}

void Tick(int intervalMs)
{
    if (!Config().CreateLogFile)
        return;
    qint32& countdown = State().AlarmLogCopyCountdown;
    countdown -= intervalMs;
    if (countdown <= 0) {
        Start();
        countdown = RepeatMs;
    }
}

}  // namespace AlarmLogCopier
