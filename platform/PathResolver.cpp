#include "platform/PathResolver.h"

#include "platform/FileStamp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QFileInfo>

#include <algorithm>

namespace {

// Names that differ only in case keep one fixed order, so the same file is always chosen.
bool SortsBefore(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

bool SameChar(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// "*" any run of characters, "?" one character, everything else itself without regard to case.
bool WildcardMatch(QStringView name, QStringView pattern)
{
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starAt = -1;
    qsizetype nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            nameAtStar = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || SameChar(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starAt >= 0) {
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

QStringList Sorted(QStringList names)
{
    std::sort(names.begin(), names.end(), SortsBefore);
    return names;
}

// A folder's entries by their case-folded name, the first in SortsBefore order for each.
struct Listing {
    FileStamp stamp;
    QHash<QString, QString> byFoldedName;
};

QHash<QString, Listing>& Listings()
{
    static QHash<QString, Listing> listings;
    return listings;
}

// A folder of more entries (the event files) changes with every event; its listing would
// only hold memory.
constexpr qsizetype MaxKeptEntries = 4096;

// The entry of folder spelled like part without regard to case; empty when there is none.
// The folder is listed again only when it has changed.
QString FindEntry(const QString& folder, const QString& part)
{
    const QString path = folder.isEmpty() ? QStringLiteral(".") : folder;
    const FileStamp stamp = StampOf(path);
    const auto kept = Listings().constFind(path);
    if (stamp.exists && kept != Listings().cend() && kept->stamp == stamp)
        return kept->byFoldedName.value(part.toCaseFolded());

    Listing listing;
    const QStringList entries =
        QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& entry : entries) {
        QString& best = listing.byFoldedName[entry.toCaseFolded()];
        if (best.isEmpty() || SortsBefore(entry, best))
            best = entry;
    }
    QString found = listing.byFoldedName.value(part.toCaseFolded());
    if (stamp.Settled() && entries.size() <= MaxKeptEntries) {
        listing.stamp = stamp;
        Listings().insert(path, std::move(listing));
    } else {
        Listings().remove(path);
    }
    return found;
}

struct PassMemo {
    int depth = 0;
    QElapsedTimer age;
    QHash<QString, QString> resolved;
};

PassMemo& Memo()
{
    static PassMemo memo;
    return memo;
}

struct Resolution {
    QString path;
    bool exists = false;
};

Resolution ResolvedPath(const QString& wanted);

// A folder prefix ("" for the current folder, else ending in "/").
Resolution ResolvedFolder(const QString& prefix)
{
    if (prefix.isEmpty() || prefix == u"/")
        return {prefix, true};
    Resolution folder = ResolvedPath(prefix.chopped(1));
    folder.path += u'/';
    return folder;
}

// The parent is resolved before the name, so a missing file costs a look at its folder, not
// at every folder from the root.
Resolution ResolvedPath(const QString& wanted)
{
    if (QFileInfo::exists(wanted))
        return {wanted, true};
    const qsizetype slash = wanted.lastIndexOf(u'/');
    const QString prefix = wanted.left(slash + 1);
    const QString name = wanted.mid(slash + 1);
    const Resolution folder = ResolvedFolder(prefix);
    if (name.isEmpty() || name == u"." || name == u"..")
        return {folder.path + name, folder.exists};
    if (!folder.exists)
        return {folder.path + name, false};
    if (folder.path != prefix && QFileInfo::exists(folder.path + name))
        return {folder.path + name, true};
    const QString entry = FindEntry(folder.path, name);
    if (!entry.isEmpty())
        return {folder.path + entry, true};
    return {folder.path + name, false};
}

QString Found(const QString& path)
{
    QString wanted = path;
    wanted.replace(u'\\', u'/');
    if (wanted.isEmpty())
        return wanted;
    return ResolvedPath(wanted).path;
}

}  // namespace

namespace PathResolver {

// A pass held open by a nested event loop (a message box) must not hide a new file for long.
QString Resolve(const QString& path)
{
    PassMemo& memo = Memo();
    if (memo.depth == 0)
        return Found(path);
    if (!memo.age.isValid() || memo.age.elapsed() > Pass::MaxPassAgeMs) {
        memo.resolved.clear();
        memo.age.start();
    }
    auto found = memo.resolved.constFind(path);
    if (found == memo.resolved.cend())
        found = memo.resolved.insert(path, Found(path));
    return *found;
}

Pass::Pass()
{
    ++Memo().depth;
}

Pass::~Pass()
{
    if (--Memo().depth == 0) {
        Memo().resolved.clear();
        Memo().age.invalidate();
    }
}

}  // namespace PathResolver

namespace PathResolver {

QStringList ListFiles(const QString& folder, const QString& wildcard)
{
    QStringList matching;
    const QStringList files =
        QDir(Resolve(folder)).entryList(QDir::Files | QDir::System, QDir::NoSort);
    for (const QString& name : files) {
        if (WildcardMatch(name, wildcard))
            matching.append(name);
    }
    return Sorted(matching);
}

void ForgetListings()
{
    Listings().clear();
    Memo().resolved.clear();
}

bool IsSafeName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

}  // namespace PathResolver
