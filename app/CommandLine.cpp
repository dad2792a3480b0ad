/*
 * Turns the argument list into a CommandLine. Value switches take the text after their prefix from
 * the first argument that starts with it. Flag switches are set when some argument equals them
 * exactly. Both kinds ignore case.
 */
#include "app/CommandLine.h"

#include "platform/ValueConversion.h"

#include <optional>

namespace {

const QString PathSwitch = QStringLiteral("/PATH:");
const QString DelaySwitch = QStringLiteral("/DELAY:");
const QString SetPasswordSwitch = QStringLiteral("/SETPASSWORD:");

// The value of the first argument that starts with the switch.
std::optional<QString> ValueOf(const QStringList& arguments, const QString& switchText)
{
    for (const QString& argument : arguments) {
        // A prefix match: "/path:/data" gives "/data", while "/PATHX" does not match.
        if (argument.startsWith(switchText, Qt::CaseInsensitive))
            return argument.mid(switchText.size());
    }
    return std::nullopt;
}

bool Has(const QStringList& arguments, const QString& switchText)
{
    for (const QString& argument : arguments) {
        // A whole-argument match, so "/Install" does not set the "/I" flag.
        if (argument.compare(switchText, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    // An absent switch gives an empty string.
    line.DataPath = ValueOf(arguments, PathSwitch).value_or(QString());
    // Without the switch DelaySeconds stays 0; with "/DELAY:30" the text goes through Val and CLng
    // and gives 30.
    if (const std::optional<QString> delay = ValueOf(arguments, DelaySwitch))
        line.DelaySeconds = CLng(Val(*delay));
    line.RunAsService = Has(arguments, QStringLiteral("/RunAsService"));
    line.Install = Has(arguments, QStringLiteral("/I"));
    line.Uninstall = Has(arguments, QStringLiteral("/U"));
    line.NoBackColor = Has(arguments, QStringLiteral("/NOBCOL"));
    line.SpeedUpAliveTest = Has(arguments, QStringLiteral("/SPEEDUPALIVETEST"));
    line.TopMost = Has(arguments, QStringLiteral("/TOPMOST"));
    line.Maximize = Has(arguments, QStringLiteral("/MAXIMIZE"));
    line.Minimize = Has(arguments, QStringLiteral("/MINIMIZE"));
    line.Simulate = Has(arguments, QStringLiteral("/SIMULATE"));
    line.SetPasswordUser = ValueOf(arguments, SetPasswordSwitch).value_or(QString());
    return line;
}
