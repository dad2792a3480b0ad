#include "app/Folders.h"

#include "app/CommandLine.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "platform/CommPort.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace {

// Created at every start, in this order.
const char* const StandardFolders[] = {"LogFiles", "Data", "AlarmFiles", "Information", "Comments", "Maps", "Settings"};

// Default suffix in the program folder, working suffix in the data folder's "Settings/".
const char* const DefaultFileKinds[][2] = {
    {"Default_INI", "INI"},
    {"Default_TypeCode", "TypeCode"},
    {"Default_IDCode", "IDCode"},
    {"Default_DataCode", "DataCode"},
};

QString WithSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The "/PATH:" folder, or nothing when it cannot be made and made current.
QString UsableDataPath(const QString& value)
{
    const QString folder = WithSlash(QDir::current().absoluteFilePath(value));
    // Only the last level: a missing parent is a mistyped path, not a tree to build.
    QDir().mkdir(folder);
    if (!QDir::setCurrent(folder))
        return QString();
    return folder;
}

}  // namespace

bool PrepareFolders(const CommandLine& commandLine, const QString& programFolder)
{
    StationState& state = State();
    state.ProgramFolder = WithSlash(programFolder);
    state.DataFolder = state.ProgramFolder;
    state.SpeedUpAliveTest = commandLine.SpeedUpAliveTest;
    state.NoBackColor = commandLine.NoBackColor;

    if (!commandLine.DataPath.isEmpty()) {
        const QString folder = UsableDataPath(commandLine.DataPath);
        if (!folder.isEmpty())
            state.DataFolder = folder;
    }

    const QDir data(state.DataFolder);
    bool usable = data.exists();
    for (const char* name : StandardFolders) {
        data.mkdir(QString::fromLatin1(name));
        usable = usable && QFileInfo(data.filePath(QString::fromLatin1(name))).isDir();
    }

    if (!QFileInfo::exists(MainSettingsFile())) {
        for (const auto& kind : DefaultFileKinds)
            CopyDefaultFiles(state.ProgramFolder, QString::fromLatin1(kind[0]), state.DataFolder + "Settings/",
                             QString::fromLatin1(kind[1]));
    }
    // The editor's templates come with the program; a data folder made before gets them too.
    data.mkpath(QStringLiteral("Settings/Templates"));
    for (const char* extension : {"tpl", "ini", "fmt"}) {
        CopyDefaultFiles(state.ProgramFolder + "Templates/", QString::fromLatin1(extension),
                         state.DataFolder + "Settings/Templates/", QString::fromLatin1(extension));
    }
    // Serial devices of the port numbers are named in the own main settings file.
    CommPort::SetSettingsFile(MainSettingsFile());
    return usable;
}

void WaitStartDelay(const CommandLine& commandLine, const std::function<void()>& sleepOneSecond)
{
    for (int left = commandLine.DelaySeconds; left > 0; --left) {
        if (sleepOneSecond)
            sleepOneSecond();
        else
            QThread::sleep(1);
    }
}
