#pragma once

#include "platform/PathResolver.h"

#include <QString>

#include <functional>
#include <optional>

// Private-profile (INI) files with the semantics the station's files were written for:
// section and key names compared without regard to case, the first occurrence wins,
// blanks around values and one pair of enclosing quotes removed, Windows-1252 and CR LF
// on disk. Writes keep every other line and comment and replace the file atomically.
namespace Profile {

// The default when the file, section or key is missing; "" for a key present but empty.
// Deferred writes not yet in the file are seen.
QString GetString(const QString& section, const QString& key, const QString& defaultValue,
                  const QString& path);

// The file's text with the deferred writes not yet in it; nothing when the file cannot be
// read and no deferred write waits for it. For many lookups (ProfileText::Lookup) in one read.
std::optional<QString> ReadFile(const QString& path);

// A null key deletes the whole section, a null value deletes the key. The file and the
// section are created when missing. False when the file could not be written.
bool WriteString(const QString& section, const QString& key, const QString& value,
                 const QString& path);

// WriteString for a value that is a secret: the file is replaced by one that only its owner may
// read and write from before the first byte is in it, whatever the mode of the file it replaces.
// False, with nothing written, when the new file cannot be restricted so.
bool WritePrivateString(const QString& section, const QString& key, const QString& value,
                        const QString& path);
// For tests: called with the new file's handle once it is restricted, before it is checked and
// anything is written to it.
void SetOwnerOnlyHookForTests(std::function<void(int handle)> hook);

// For values that change with every event: the deferred writes of one pass of the event
// loop go into their file as one atomic replace, without a sync, and no more often than
// every 20 ms (the writes of the passes in between join the next replace). onResult is called with
// the path and whether that replace succeeded (after a failure the values are lost).
void WriteStringDeferred(const QString& section, const QString& key, const QString& value,
                         const QString& path, void (*onResult)(const QString& path, bool written));
// The deferred writes into their files now.
void FlushDeferredWrites();
// The deferred writes forgotten, for a fresh start.
void DropDeferredWrites();
// Files are read again only when they change (FileStamp); this forgets every file read.
void ForgetCachedFiles();

// Bounds on what telegram data can make the cache hold: beyond them it starts afresh, which
// only costs a read of each file again.
constexpr qsizetype MaxCachedFiles = 1024;
constexpr qsizetype MaxCachedValuesPerFile = 4096;

// What the cache holds now: its files, and the values looked up in the fullest of them.
struct CachedEntries {
    qsizetype files = 0;
    qsizetype valuesOfOneFile = 0;
};
CachedEntries CacheSize();

// While one is open (they nest), each file is found and checked for a change once, so the
// many values one telegram reads cost one look at each file; a write ends that. Open for the
// handling of what one receive brought, so an edit made before it is seen.
class ReadPass {
public:
    ReadPass();
    ~ReadPass();
    ReadPass(const ReadPass&) = delete;
    ReadPass& operator=(const ReadPass&) = delete;

private:
    // Every other file the handling looks for is found once too.
    PathResolver::Pass m_paths;
};

}  // namespace Profile
