#pragma once

#include <QString>
#include <QStringList>

struct CommandLine {
    QString DataPath; int DelaySeconds = 0; bool RunAsService = false; bool Install = false; bool Uninstall = false;
    bool NoBackColor = false; bool SpeedUpAliveTest = false; bool TopMost = false; bool Maximize = false;
    bool Minimize = false; bool Simulate = false;
};
CommandLine ParseCommandLine(const QStringList& arguments);  // arguments without the program name
