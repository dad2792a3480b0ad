#include "app/CommandLine.h"

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine commandLine;
    for (const QString& argument : arguments) {
        if (argument.startsWith("/PATH:", Qt::CaseInsensitive))
            commandLine.DataPath = argument.mid(6);
        else if (argument.compare("/RunAsService", Qt::CaseInsensitive) == 0)
            commandLine.RunAsService = true;
    }
    return commandLine;
}
