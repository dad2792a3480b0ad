#pragma once

#include <QString>

class QFile;

// The single event file, held open between records as the daily logs are: opening it for
// every record cost a buffer and three system calls per event. It is opened again when the
// file at its path is no longer the one held (moved, replaced or removed by a repair, a
// conversion or another program) and when the data folder changes.
namespace EventsDatFile {

enum class Missing { Create, Fail };

// The open file, standing anywhere; null with problem set when it cannot be opened.
QFile* Open(Missing missing, QString& problem);
// The next open looks at the disk again; for a writer that failed on the held file.
void Close();

}  // namespace EventsDatFile
