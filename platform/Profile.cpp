#include "platform/Profile.h"

#include "platform/Ansi.h"
#include "platform/FileStamp.h"
#include "platform/PathResolver.h"
#include "platform/ProfileText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <sys/stat.h>

namespace {

struct Edit {
    QString section;
    QString key;
    QString value;
};

struct DeferredFile {
    QList<Edit> edits;
    void (*onResult)(const QString& path, bool written) = nullptr;
};

// Resolved path -> edits not yet in the file.
QHash<QString, DeferredFile>& Deferred()
{
    static QHash<QString, DeferredFile> deferred;
    return deferred;
}

bool flushScheduled = false;
// One replace costs a rename; a stream of one event per pass would pay it per event.
constexpr qint64 MinReplaceIntervalMs = 20;
QElapsedTimer lastFlush;

// One timer, started again and again: new timers that no loop runs would pile up.
QTimer* FlushTimer()
{
    static QPointer<QTimer> timer;
    if (!timer && QCoreApplication::instance()) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] { Profile::FlushDeferredWrites(); });
    }
    return timer;
}

// One version of a file as last read or written here, with the values looked up in it.
struct CachedFile {
    FileStamp stamp;
    // A file changed moments ago is read again each time until its stamp can be trusted.
    bool trusted = false;
    std::optional<QString> text;
    QHash<QString, std::optional<QString>> values;
};

// Resolved path -> its text, valid while the file's stamp stays the same. Only files that
// exist are kept: telegram data chooses which paths are asked for.
QHash<QString, CachedFile>& Cache()
{
    static QHash<QString, CachedFile> cache;
    return cache;
}

// What a file that does not exist reads as.
CachedFile& MissingFile()
{
    static CachedFile missing;
    missing = CachedFile();
    return missing;
}

// Within a read pass: the paths already resolved and the files already checked for a change.
struct ReadPassMemo {
    int depth = 0;
    QElapsedTimer age;
    QHash<QString, QString> resolved;
    QSet<QString> checked;
    QSet<QString> missing;
};

ReadPassMemo& PassMemo()
{
    static ReadPassMemo memo;
    return memo;
}

// A pass held open by a nested event loop (a message box) must not hide an edit for long.
constexpr qint64 MaxPassMemoAgeMs = 100;

bool PassMemoUsable()
{
    ReadPassMemo& memo = PassMemo();
    if (memo.depth == 0)
        return false;
    if (!memo.age.isValid() || memo.age.elapsed() > MaxPassMemoAgeMs) {
        memo.resolved.clear();
        memo.checked.clear();
        memo.missing.clear();
        memo.age.start();
    }
    return true;
}

void ForgetPassMemo()
{
    PassMemo().resolved.clear();
    PassMemo().checked.clear();
    PassMemo().missing.clear();
}

QString Resolved(const QString& path)
{
    if (!PassMemoUsable())
        return PathResolver::Resolve(path);
    QHash<QString, QString>& resolved = PassMemo().resolved;
    auto found = resolved.constFind(path);
    if (found == resolved.cend())
        found = resolved.insert(path, PathResolver::Resolve(path));
    return *found;
}

// Nothing when the file cannot be read.
std::optional<QString> ReadFromDisk(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return Ansi::Decode(bytes);
}

// The stamp is taken before the read: a change during the read shows as a new stamp next time.
CachedFile& Cached(const QString& path)
{
    const bool inPass = PassMemoUsable();
    if (inPass && PassMemo().checked.contains(path)) {
        // Gone when a write since has dropped it, or when the file was missing.
        const auto found = Cache().find(path);
        if (found != Cache().end())
            return *found;
        if (PassMemo().missing.contains(path))
            return MissingFile();
    }
    const FileStamp stamp = StampOf(path);
    if (inPass)
        PassMemo().checked.insert(path);
    if (!stamp.exists) {
        Cache().remove(path);
        if (inPass)
            PassMemo().missing.insert(path);
        return MissingFile();
    }
    if (!Cache().contains(path) && Cache().size() >= Profile::MaxCachedFiles)
        Cache().clear();
    CachedFile& cached = Cache()[path];
    if (cached.stamp == stamp && cached.trusted)
        return cached;
    std::optional<QString> text = ReadFromDisk(path);
    if (text != cached.text)
        cached.values.clear();
    cached.text = std::move(text);
    cached.stamp = cached.text ? stamp : FileStamp();
    cached.trusted = cached.text && stamp.Settled();
    return cached;
}

std::optional<QString> ReadText(const QString& path)
{
    return Cached(path).text;
}

QString ValueKey(const QString& section, const QString& key)
{
    return section.trimmed().toCaseFolded() + QChar(0x1F) + key.trimmed().toCaseFolded();
}

bool SameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A value that reads back exactly as written: no blanks to trim, no quotes, one line.
bool ReadsBackAsWritten(const QString& value)
{
    return value == value.trimmed() && !value.contains(u'"') && !value.contains(u'\'') && !value.contains(u'\r') &&
           !value.contains(u'\n');
}

// What the deferred edits say about one key: nothing, gone, its value, or (for a value that
// would not read back as written) that the edited text must be read.
enum class Deferral { Untouched, Gone, Written, Unclear };

Deferral DeferredValue(const QList<Edit>& edits, const QString& section, const QString& key, QString& value)
{
    for (auto edit = edits.crbegin(); edit != edits.crend(); ++edit) {
        if (!SameName(edit->section, section))
            continue;
        if (edit->key.isNull())
            return Deferral::Gone;
        if (!SameName(edit->key, key))
            continue;
        if (edit->value.isNull())
            return Deferral::Gone;
        if (!ReadsBackAsWritten(edit->value))
            return Deferral::Unclear;
        value = edit->value;
        return Deferral::Written;
    }
    return Deferral::Untouched;
}

QString Applied(QString text, const QList<Edit>& edits)
{
    for (const Edit& edit : edits)
        text = ProfileText::Edit(text, edit.section, edit.key, edit.value);
    return text;
}

// The text just written becomes the cached version when the file in place is the one
// written (its new inode, size and time of contents); else it is read again next time.
void RememberWritten(const QString& path, const FileStamp& written, const QString& text)
{
    const FileStamp now = StampOf(path);
    if (written.exists && now.inode == written.inode && now.device == written.device && now.size == written.size &&
        now.modifiedNs == written.modifiedNs)
        Cache()[path] = {now, true, text, {}};
    else
        Cache().remove(path);
}

// Written beside the file and renamed over it: a reader sees the old or the new file whole.
bool ReplaceWithoutSync(const QString& path, const QString& text, QFileDevice::Permissions permissions)
{
    const QByteArray bytes = Ansi::Encode(text);
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    file.setPermissions(permissions);
    const FileStamp written = StampOf(file.fileName());
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        Cache().remove(path);
        return false;
    }
    file.setAutoRemove(false);
    // As a read gives it back: a character the file's code page lacks is not in it.
    RememberWritten(path, written, Ansi::Decode(bytes));
    return true;
}

std::function<void(int)>& OwnerOnlyHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// The new file readable and writable by its owner alone, checked on the open file, since a file
// system may take the change without keeping it.
bool RestrictToOwner(QSaveFile& file)
{
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    if (OwnerOnlyHook())
        OwnerOnlyHook()(file.handle());
    struct stat status {};
    return ::fstat(file.handle(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool ReplaceWithSync(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    // Read again next time: the saved file's stamp is not known before it is in place.
    Cache().remove(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (ownerOnly && !RestrictToOwner(file)) {
        file.cancelWriting();
        return false;
    }
    return file.write(bytes) == bytes.size() && file.commit();
}

// The edits into the file, which keeps its permissions unless it is to be its owner's alone.
bool WriteEdits(const QString& resolved, const QList<Edit>& edits, bool sync, bool ownerOnly = false)
{
    ForgetPassMemo();
    const QFileInfo existing(resolved);
    const bool existed = existing.exists();
    QString before;
    if (existed) {
        // A read-only file stays as it is, even for root: the bits are the read-only attribute.
        if (!existing.isFile() || !existing.isWritable() || !(existing.permissions() & QFileDevice::WriteOwner))
            return false;
        const std::optional<QString> text = ReadText(resolved);
        if (!text)
            return false;
        before = *text;
    }

    const QString after = Applied(before, edits);
    if (after == before && (existed || after.isEmpty()))
        return true;
    if (!sync) {
        const QFileDevice::Permissions permissions =
            existed ? existing.permissions()
                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        return ReplaceWithoutSync(resolved, after, permissions);
    }
    const QFileDevice::Permissions permissions = existed ? existing.permissions() : QFileDevice::Permissions();
    if (!ReplaceWithSync(resolved, Ansi::Encode(after), ownerOnly))
        return false;
    if (existed && !ownerOnly)
        QFile::setPermissions(resolved, permissions);
    return true;
}

bool WriteNow(const Edit& edit, const QString& path, bool ownerOnly)
{
    const QString resolved = Resolved(path);
    // Deferred values go in first, so this write cannot be undone by them later; they wait for
    // the next flush again when it fails.
    DeferredFile deferred = Deferred().take(resolved);
    QList<Edit> edits = deferred.edits;
    edits.append(edit);
    const bool written = WriteEdits(resolved, edits, true, ownerOnly);
    if (!written && !deferred.edits.isEmpty())
        Deferred().insert(resolved, deferred);
    return written;
}

}  // namespace

namespace Profile {

std::optional<QString> ReadFile(const QString& path)
{
    const QString resolved = Resolved(path);
    std::optional<QString> text = ReadText(resolved);
    const auto deferred = Deferred().constFind(resolved);
    if (deferred != Deferred().cend())
        text = Applied(text.value_or(QString()), deferred->edits);
    return text;
}

QString GetString(const QString& section, const QString& key, const QString& defaultValue,
                  const QString& path)
{
    const QString resolved = Resolved(path);
    const auto deferred = Deferred().constFind(resolved);
    if (deferred != Deferred().cend()) {
        QString value;
        switch (DeferredValue(deferred->edits, section, key, value)) {
        case Deferral::Gone:
            return defaultValue;
        case Deferral::Written:
            return value;
        case Deferral::Unclear: {
            const std::optional<QString> text = ReadFile(path);
            return text ? ProfileText::Lookup(*text, section, key).value_or(defaultValue) : defaultValue;
        }
        case Deferral::Untouched:
            // A file that exists only through deferred writes has no key but theirs.
            if (!Cached(resolved).text)
                return defaultValue;
            break;
        }
    }
    CachedFile& cached = Cached(resolved);
    if (!cached.text)
        return defaultValue;
    const QString valueKey = ValueKey(section, key);
    auto found = cached.values.constFind(valueKey);
    if (found == cached.values.cend()) {
        if (cached.values.size() >= MaxCachedValuesPerFile)
            cached.values.clear();
        found = cached.values.insert(valueKey, ProfileText::Lookup(*cached.text, section, key));
    }
    return found->value_or(defaultValue);
}

bool WriteString(const QString& section, const QString& key, const QString& value,
                 const QString& path)
{
    return WriteNow({section, key, value}, path, false);
}

bool WritePrivateString(const QString& section, const QString& key, const QString& value, const QString& path)
{
    return WriteNow({section, key, value}, path, true);
}

void SetOwnerOnlyHookForTests(std::function<void(int handle)> hook)
{
    OwnerOnlyHook() = std::move(hook);
}

void WriteStringDeferred(const QString& section, const QString& key, const QString& value,
                         const QString& path, void (*onResult)(const QString& path, bool written))
{
    DeferredFile& file = Deferred()[Resolved(path)];
    file.onResult = onResult;
    // Only the last value of a key matters; the list stays as short as the keys written.
    file.edits.removeIf([&](const Edit& edit) {
        return edit.section.compare(section, Qt::CaseInsensitive) == 0 && edit.key.compare(key, Qt::CaseInsensitive) == 0;
    });
    file.edits.append({section, key, value});
    if (!flushScheduled) {
        flushScheduled = true;
        // Runs once the events already waiting in this pass of the loop have been handled.
        const qint64 since = lastFlush.isValid() ? lastFlush.elapsed() : MinReplaceIntervalMs;
        if (QTimer* timer = FlushTimer())
            timer->start(int(std::max<qint64>(0, MinReplaceIntervalMs - since)));
    }
}

void FlushDeferredWrites()
{
    flushScheduled = false;
    lastFlush.start();
    QHash<QString, DeferredFile> deferred;
    deferred.swap(Deferred());
    for (auto file = deferred.cbegin(); file != deferred.cend(); ++file) {
        const bool written = WriteEdits(file.key(), file->edits, false);
        if (file->onResult)
            file->onResult(file.key(), written);
    }
}

void DropDeferredWrites()
{
    Deferred().clear();
}

void ForgetCachedFiles()
{
    Cache().clear();
    ForgetPassMemo();
}

CachedEntries CacheSize()
{
    CachedEntries entries;
    entries.files = Cache().size();
    for (const CachedFile& file : std::as_const(Cache()))
        entries.valuesOfOneFile = std::max(entries.valuesOfOneFile, file.values.size());
    return entries;
}

ReadPass::ReadPass()
{
    ++PassMemo().depth;
}

ReadPass::~ReadPass()
{
    if (--PassMemo().depth == 0) {
        ForgetPassMemo();
        PassMemo().age.invalidate();
    }
}

}  // namespace Profile
