#pragma once

#include <QByteArray>
#include <QString>

// The whole of a small file with the fewest calls to the system: a store of one file per event
// opens every file at start-up. False on any failure; the caller reads it again the usual way
// to learn why.
bool ReadSmallFile(const QString& path, QByteArray& bytes);
