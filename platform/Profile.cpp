#include "platform/Profile.h"

#include "platform/Ansi.h"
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
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

struct Edit {
    QString section;
    QString key;
    QString value;
};

struct DeferredFile {
    QList<Edit> edits;
    void (*onFailure)(const QString& path) = nullptr;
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

// Nothing when the file cannot be read.
std::optional<QString> ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return Ansi::Decode(bytes);
}

QString Applied(QString text, const QList<Edit>& edits)
{
    for (const Edit& edit : edits)
        text = ProfileText::Edit(text, edit.section, edit.key, edit.value);
    return text;
}

// Written beside the file and renamed over it: a reader sees the old or the new file whole.
bool ReplaceWithoutSync(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    file.setPermissions(permissions);
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

bool ReplaceWithSync(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The edits into the file, which keeps its permissions.
bool WriteEdits(const QString& resolved, const QList<Edit>& edits, bool sync)
{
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
        return ReplaceWithoutSync(resolved, Ansi::Encode(after), permissions);
    }
    const QFileDevice::Permissions permissions = existed ? existing.permissions() : QFileDevice::Permissions();
    if (!ReplaceWithSync(resolved, Ansi::Encode(after)))
        return false;
    if (existed)
        QFile::setPermissions(resolved, permissions);
    return true;
}

}  // namespace

namespace Profile {

QString GetString(const QString& section, const QString& key, const QString& defaultValue,
                  const QString& path)
{
    const std::optional<QString> text = Text(path);
    if (!text)
        return defaultValue;
    return ProfileText::Lookup(*text, section, key).value_or(defaultValue);
}

std::optional<QString> Text(const QString& path)
{
    const QString resolved = PathResolver::Resolve(path);
    std::optional<QString> text = ReadText(resolved);
    const auto deferred = Deferred().constFind(resolved);
    if (deferred != Deferred().cend())
        text = Applied(text.value_or(QString()), deferred->edits);
    return text;
}

bool WriteString(const QString& section, const QString& key, const QString& value,
                 const QString& path)
{
    const QString resolved = PathResolver::Resolve(path);
    // Deferred values go in first, so this write cannot be undone by them later.
    QList<Edit> edits = Deferred().take(resolved).edits;
    edits.append({section, key, value});
    return WriteEdits(resolved, edits, true);
}

void WriteStringDeferred(const QString& section, const QString& key, const QString& value,
                         const QString& path, void (*onFailure)(const QString& path))
{
    DeferredFile& file = Deferred()[PathResolver::Resolve(path)];
    file.onFailure = onFailure;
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
        if (!WriteEdits(file.key(), file->edits, false) && file->onFailure)
            file->onFailure(file.key());
    }
}

void DropDeferredWrites()
{
    Deferred().clear();
}

}  // namespace Profile
