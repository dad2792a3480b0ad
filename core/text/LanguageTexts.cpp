/*
 * Keeps one process-wide LanguageTable, which LoadLanguageFile refills from the configured file
 * and GetText reads. The table is cleared whenever the station state is reset.
 */
#include "core/text/LanguageTexts.h"

#include "core/text/AnsiTextFile.h"
#include "core/text/LanguageTable.h"
#include "core/settings/Settings.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "platform/PathResolver.h"

#include <QFileInfo>

namespace {
LanguageTable& Table()
{
    static LanguageTable table;
    return table;
}

// The lambda handed to StateResetRegistration clears the table, so texts from before a reset do
// not survive it.
const StateResetRegistration languageRegistration([] { Table().Clear(); });

}  // namespace

QString LanguageFilePath(const QString& language)
{
    return PathResolver::Resolve(State().ProgramFolder + QStringLiteral("QX_Lang.") + language);
}

bool LoadLanguageFile()
{
    // Clearing comes first, so any failed load leaves an empty table and every GetText gives
    // "Invalid Text (n)".
    Table().Clear();
    const QString language = ReadIni(QStringLiteral("General"), QStringLiteral("Language"), QString());
    if (language.isEmpty())
        return false;
    const QString path = LanguageFilePath(language);
    if (!QFileInfo(path).isFile())
        return false;
    QStringList lines;
    if (!AnsiTextFile::ReadLines(path, lines))
        return false;
    Table().AddLines(lines);
    return true;
}

QString GetText(qint32 number)
{
    return Table().Text(number);
}
