#include "platform/PathResolver.h"

#include "platform/FileStamp.h"

#include <QDir>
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

}  // namespace

namespace PathResolver {

QString Resolve(const QString& path)
{
    QString wanted = path;
    wanted.replace(u'\\', u'/');
    if (wanted.isEmpty() || QFileInfo::exists(wanted))
        return wanted;

    const QStringList parts = wanted.split(u'/');
    QString resolved;
    bool parentExists = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            resolved += u'/';
        const QString& part = parts[i];
        if (part.isEmpty() || part == u"." || part == u"..") {
            resolved += part;
            continue;
        }
        if (parentExists && !QFileInfo::exists(resolved + part)) {
            const QString entry = FindEntry(resolved, part);
            if (!entry.isEmpty()) {
                resolved += entry;
                continue;
            }
            parentExists = false;
        }
        resolved += part;
    }
    return resolved;
}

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
