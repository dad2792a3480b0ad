#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// Where the event store lies: the single event file "Data/Events.DAT" and its companions,
// and the event files "Data/Events/A" + seven digits + ".eve" of one-file-per-event mode.
// Paths are resolved without regard to case.
namespace EventFiles {

// DataFolder + "Data/" + name.
QString InDataFolder(const QString& name);
QString EventsDat();
// Its path before the folder's spelling is looked up: what names the file the store holds open.
QString EventsDatAsNamed();
// DataFolder + "Data/Events/", ending in "/".
QString EventFolder();
QString EventFile(qint32 number);

// "A", the last seven characters of "0000000" + number, ".eve".
QString EventFileName(qint32 number);
// The number of a name that is exactly "A", seven digits and ".eve" (any case).
std::optional<qint32> NumberOf(const QString& name);

struct Listed {
    qint32 number;
    QString name;
};
// The event files in folder, in the order of their names without regard to case (so by
// number, and the spellings of one number in a fixed order). Other files are left out.
std::vector<Listed> ListEventFiles(const QString& folder);

// The whole file; false, logged, when it cannot be read.
bool ReadWhole(const QString& path, QByteArray& bytes);
// The same without the log line, for a reader on another thread: problem says why.
bool ReadWholeQuietly(const QString& path, QByteArray& bytes, QString& problem);

// The wildcard that lists event files.
inline constexpr const char* EventFilePattern = "A???????.EVE";

}  // namespace EventFiles
