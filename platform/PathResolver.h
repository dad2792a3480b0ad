#pragma once

#include <QString>
#include <QStringList>

// Station files are named in mixed case by their makers; every station file is found here.
namespace PathResolver {

// The existing path for the given one: the exact name first, else each part matched
// without regard to case against what exists. Parts that do not exist keep the given
// spelling, so a new file is created as named. Both "/" and "\" separate parts.
QString Resolve(const QString& path);

// While one is open (they nest), a path found once is answered again without a look at the
// disk, for at most MaxPassAgeMs: the events of one receive name the same few files, and most
// of them do not exist. Open for the handling of what one receive brought.
class Pass {
public:
    static constexpr qint64 MaxPassAgeMs = 100;
    Pass();
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
};

// The names (not paths) of the files in a folder that match a wildcard ("*", "?"),
// compared without regard to case, sorted. The folder itself is resolved first.
QStringList ListFiles(const QString& folder, const QString& wildcard);
// Folders are listed again only when they change (FileStamp); this forgets every listing.
void ForgetListings();

// A name that came from outside may become one part of a path only when this is true:
// not empty, not "." or "..", no "/", "\", NUL or control character.
bool IsSafeName(const QString& name);

}  // namespace PathResolver
