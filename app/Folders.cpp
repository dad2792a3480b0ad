#include "app/Folders.h"

#include "core/settings/StationState.h"

#include <QDir>

bool PrepareFolders(const CommandLine& commandLine, const QString& programFolder)
{
    auto withSlash = [](const QString& folder) { return folder.endsWith('/') ? folder : folder + '/'; };
    State().ProgramFolder = withSlash(programFolder);
    State().DataFolder = State().ProgramFolder;
    if (!commandLine.DataPath.isEmpty()) {
        const QString data = withSlash(QDir(commandLine.DataPath).absolutePath());
        if (QDir().mkpath(data))
            State().DataFolder = data;
    }
    for (const char* sub : {"Data", "LogFiles", "AlarmFiles", "Settings"})
        QDir().mkpath(State().DataFolder + sub);
    return true;
}
