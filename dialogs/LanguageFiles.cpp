/*
 * Finds the language files in a folder and gives each one's display name and number, plus the
 * three-digit form in which a number is stored.
 */
#include "dialogs/LanguageFiles.h"

#include "core/text/AnsiTextFile.h"
#include "platform/PathResolver.h"

#include <QStringList>

QList<LanguageChoice> ListLanguageFiles(const QString& folder)
{
    QList<LanguageChoice> choices;
    // "???" also matches shorter extensions, as the platform's wildcard did.
    for (const QString& fileName : PathResolver::ListFiles(folder, "QX_Lang.*")) {
        const QString extension = fileName.section(u'.', 1);
        bool numeric = false;
        const int number = extension.toInt(&numeric);
        // The extension is everything after the first dot: 001 gives number 1, while 1234, 12a and
        // 1.bak are skipped.
        if (!numeric || extension.size() > 3)
            continue;
        QStringList lines;
        if (!AnsiTextFile::ReadLines(folder + fileName, lines))
            continue;
        for (const QString& line : lines) {
            // The first line with text after 0= names the language; a file without such a line is
            // left out.
            if (line.startsWith("0=") && line.size() > 2) {
                choices.append({line.mid(2), number});
                break;
            }
        }
    }
    return choices;
}

QString LanguageSetting(int number)
{
    // For example, 7 becomes 007 and 1234 stays 1234.
    return QString::number(number).rightJustified(3, u'0');
}
