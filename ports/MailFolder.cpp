/*
 * Works the station's POP3Messages folder in two passes: each *.msg file is renamed to a .$$$
 * working name, then each working file is made owner-writable, read and removed. The first failing
 * rename ends the first pass, and the first failing read or removal ends the second.
 */
#include "ports/MailFolder.h"

#include "core/settings/StationState.h"
#include "core/text/AnsiTextFile.h"
#include "platform/PathResolver.h"

#include <QFile>

QString MailFolder::Path()
{
    return PathResolver::Resolve(State().DataFolder + QStringLiteral("POP3Messages")) + u'/';
}

void MailFolder::Scan()
{
    const QString folder = Path();
    for (const QString& name : PathResolver::ListFiles(folder, QStringLiteral("*.msg"))) {
        // QFile::rename never replaces a working file of the same name.
        if (!QFile::rename(folder + name, folder + name.chopped(3) + QStringLiteral("$$$")))
            break;
    }
    for (const QString& name : PathResolver::ListFiles(folder, QStringLiteral("*.$$$"))) {
        const QString path = folder + name;
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        QStringList lines;
        if (!AnsiTextFile::ReadLines(path, lines) || !QFile::remove(path))
            break;
    }
}
