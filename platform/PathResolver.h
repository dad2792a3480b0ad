#pragma once

#include <QString>
#include <QStringList>

// Station files are named in mixed case by their makers; every station file is found here.
namespace PathResolver {

// The existing path for the given one: the exact name first, else each part matched
// without regard to case against what exists. Parts that do not exist keep the given
// spelling, so a new file is created as named. Both "/" and "\" separate parts.
QString Resolve(const QString& path);

// The names (not paths) of the files in a folder that match a wildcard ("*", "?"),
// compared without regard to case, sorted. The folder itself is resolved first.
QStringList ListFiles(const QString& folder, const QString& wildcard);
// Folders are listed again only when they change (FileStamp); this forgets every listing.
void ForgetListings();

// A name that came from outside may become one part of a path only when this is true:
// not empty, not "." or "..", no "/", "\", NUL or control character.
bool IsSafeName(const QString& name);

}  // namespace PathResolver
