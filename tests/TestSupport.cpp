/*
 * TempDataFolder resets the station state, creates the station's subfolders, and points the data
 * and shared folders at itself, with the program folder set to the test binary's folder.
 */
#include "TestSupport.h"

#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"

#include <QCoreApplication>
#include <QDir>

TempDataFolder::TempDataFolder()
{
    ResetStationState();
    const QDir root(Path());
    for (const char* sub : {"Settings", "Data", "LogFiles", "AlarmFiles", "Comments", "Information",
                            "Maps", "Sound"})
        root.mkpath(QString::fromLatin1(sub));
    State().DataFolder = Path();
    State().SharedFolder = Path();
    State().ProgramFolder = QCoreApplication::applicationDirPath() + "/";
}
