#pragma once

#include <QString>
#include <QStringList>

// The station's command-line switches. Each argument is matched on its own and without regard
// to case, so a Linux path inside "/PATH:" is never cut at its first "/".
struct CommandLine {
    QString DataPath;           // value of "/PATH:", empty when absent
    int DelaySeconds = 0;       // "/DELAY:"
    bool RunAsService = false;  // "/RunAsService"
    bool Install = false;       // "/I"
    bool Uninstall = false;     // "/U"
    bool NoBackColor = false;   // "/NOBCOL"
    bool SpeedUpAliveTest = false;
    bool TopMost = false;
    bool Maximize = false;
    bool Minimize = false;
    bool Simulate = false;
    QString SetPasswordUser;    // "/SETPASSWORD:": the user whose password hash is written, then the program ends
};

// "/PATH:" and "/DELAY:" take the rest of their argument as it stands (case kept, not trimmed);
// the other switches match a whole argument. The first occurrence of a switch counts; unknown
// arguments are ignored.
CommandLine ParseCommandLine(const QStringList& arguments);  // arguments without the program name
