/*
 * Checks ParseCommandLine against a table: each row gives the arguments and the expected data
 * path, start delay and switch letters. Switches turns the parsed flags into a letter string so
 * that a row can name all nine switches at once.
 */
#include "app/CommandLine.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    QStringList arguments;
    QString dataPath;
    int delay;
    // Switches found, as letters: S service, I install, U uninstall, N no colours,
    // A alive-test speed-up, T top-most, X maximize, M minimize, Z simulate.
    QString switches;
};

// Letters come in the fixed order S I U N A T X M Z whatever the order of the arguments, e.g.
// "/NOBCOL", "/i" gives "IN".
QString Switches(const CommandLine& line)
{
    QString found;
    const std::pair<bool, char> flags[] = {
        {line.RunAsService, 'S'}, {line.Install, 'I'},  {line.Uninstall, 'U'}, {line.NoBackColor, 'N'},
        {line.SpeedUpAliveTest, 'A'}, {line.TopMost, 'T'}, {line.Maximize, 'X'}, {line.Minimize, 'M'},
        {line.Simulate, 'Z'},
    };
    for (const auto& [on, letter] : flags) {
        if (on)
            found += QLatin1Char(letter);
    }
    return found;
}

// Delay rows fix the number rules: half rounds to even (2.5 to 2, 3.5 to 4), leading blanks and a
// text tail are skipped ("  7s" to 7), a non-number gives 0, and overflow stops at 2147483647.
// Only whole arguments are switches, and the first /PATH or /DELAY counts.
TEST(CommandLine, Table)
{
    const Row rows[] = {
        {"nothing", {}, "", 0, ""},
        {"linux path keeps its slashes", {"/PATH:/srv/quelvar/data"}, "/srv/quelvar/data", 0, ""},
        {"value keeps its case, switch in lower case", {"/path:/srv/Alarm"}, "/srv/Alarm", 0, ""},
        {"value not trimmed", {"/PATH:/srv/alarm "}, "/srv/alarm ", 0, ""},
        // A "/U" inside the path is no removal of the service.
        {"path holding /U and /I", {"/PATH:/Users/Install"}, "/Users/Install", 0, ""},
        {"empty path", {"/PATH:"}, "", 0, ""},
        {"path and delay", {"/PATH:/srv/a", "/DELAY:5"}, "/srv/a", 5, ""},
        {"delay mixed case", {"/Delay:12"}, "", 12, ""},
        {"delay not a number", {"/DELAY:abc"}, "", 0, ""},
        {"delay negative", {"/DELAY:-3"}, "", -3, ""},
        {"delay half down to even", {"/DELAY:2.5"}, "", 2, ""},
        {"delay half up to even", {"/DELAY:3.5"}, "", 4, ""},
        {"delay leading blanks", {"/DELAY:  7s"}, "", 7, ""},
        {"delay beyond 32 bits", {"/DELAY:99999999999"}, "", 2147483647, ""},
        {"service in lower case", {"/runasservice"}, "", 0, "S"},
        {"every switch", {"/RunAsService", "/i", "/u", "/NoBCol", "/SpeedUpAliveTest", "/TOPMOST", "/maximize",
                          "/Minimize", "/simulate"},
         "", 0, "SIUNATXMZ"},
        {"unknown switches ignored", {"/FOO", "bar", "/PATHX", "-i"}, "", 0, ""},
        // Only a whole argument is a switch.
        {"switch with a tail", {"/Install", "/UNINSTALL", "/TOPMOSTX"}, "", 0, ""},
        {"first of two paths counts", {"/PATH:/first", "/PATH:/second"}, "/first", 0, ""},
        {"first of two delays counts", {"/DELAY:1", "/DELAY:9"}, "", 1, ""},
        {"switch twice", {"/I", "/i", "/NOBCOL", "/NOBCOL"}, "", 0, "IN"},
        {"switch inside a path value", {"/PATH:/srv/NOBCOL"}, "/srv/NOBCOL", 0, ""},
    };
    for (const Row& row : rows) {
        // Names the row in every failure of the loop body.
        SCOPED_TRACE(row.name);
        const CommandLine line = ParseCommandLine(row.arguments);
        EXPECT_EQ(line.DataPath, row.dataPath);
        EXPECT_EQ(line.DelaySeconds, row.delay);
        EXPECT_EQ(Switches(line), row.switches);
    }
}

}  // namespace
