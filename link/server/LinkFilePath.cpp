/*
 * Turns a client's file name into a resolved path under the data folder. It refuses the name
 * unless its first part is an allowed root and every existing folder and target on the way
 * resolves, after links, inside that root. Confine checks the parts first, then the root against
 * the data folder, then the folder against the root, and last the target; StaysInside does each of
 * these containment tests on canonical paths.
 */
#include "link/server/LinkFilePath.h"

#include "core/settings/StationState.h"
#include "core/text/OutsideName.h"
#include "platform/PathResolver.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace LinkFilePath {

namespace {

constexpr qint32 RefusedPartText = 5603;

bool AllowedRoot(const QString& part, Access access)
{
    static const QStringList readable = {QStringLiteral("Comments"), QStringLiteral("Information"),
                                         QStringLiteral("Maps")};
    // For writing, only the first entry, "Comments", counts. Comparisons ignore case, so "maps" is
    // read like "Maps".
    if (access == Access::Write)
        return part.compare(readable[0], Qt::CaseInsensitive) == 0;
    return readable.contains(part, Qt::CaseInsensitive);
}

QString Canonical(const QString& path)
{
    // canonicalFilePath resolves every link and is empty for a path that does not exist, so
    // StaysInside refuses anything missing.
    return QFileInfo(path).canonicalFilePath();
}

}  // namespace

bool StaysInside(const QString& path, const QString& folder)
{
    const QString canonicalFolder = Canonical(folder);
    const QString canonicalPath = Canonical(path);
    if (canonicalFolder.isEmpty() || canonicalPath.isEmpty())
        return false;
    // The added '/' keeps a sibling such as "/data/Maps2" from passing as inside "/data/Maps".
    return canonicalPath == canonicalFolder || canonicalPath.startsWith(canonicalFolder + u'/');
}

QString Confine(const QString& name, Access access, bool pattern)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList parts = name.split(separators);
    // At least two parts are needed, so a bare root such as "Maps" is refused; "Maps\a.txt" splits
    // into "Maps" and "a.txt".
    if (parts.size() < 2 || !AllowedRoot(parts.first(), access))
        return QString();
    for (const QString& part : parts) {
        if (!OutsideName::Accept(part, RefusedPartText))
            return QString();
    }
    const QString dataFolder = State().DataFolder;
    // Parts are appended to the data folder text with no separator added here. The root must
    // exist, since StaysInside refuses a missing one and so every name under it.
    const QString root = PathResolver::Resolve(dataFolder + parts.first());
    if (!StaysInside(root, dataFolder))
        return QString();
    const QStringList folderParts = parts.mid(0, parts.size() - 1);
    const QString folder = PathResolver::Resolve(dataFolder + folderParts.join(u'/'));
    // A missing folder cannot be listed, read or written; it still must not be reached by a link.
    if (QFileInfo::exists(folder) && !StaysInside(folder, root))
        return QString();
    if (pattern)
        return folder;
    const QString path = PathResolver::Resolve(dataFolder + parts.join(u'/'));
    const QFileInfo target(path);
    // A link that leads nowhere counts as leading out.
    if ((target.exists() || target.isSymLink()) && !StaysInside(path, root))
        return QString();
    return path;
}

}  // namespace LinkFilePath
