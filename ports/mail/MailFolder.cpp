#include "ports/mail/MailFolder.h"

#include "core/settings/StationState.h"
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
        // No rule turns a mail into an event, so its text is not read.
        if (!QFile::remove(path))
            break;
    }
}
