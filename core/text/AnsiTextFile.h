#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whole-line reading and appending of the station's ANSI text files (Windows-1252, CR LF).
namespace AnsiTextFile {

// Lines end at LF, with or without CR before it; a last line without an end counts.
QStringList SplitLines(const QByteArray& bytes);
// False, and no lines, when the file cannot be read.
bool ReadLines(const QString& path, QStringList& lines);

// The line as a file holds it: the code page and CR LF.
QByteArray LineBytes(const QString& line);
// Creates the file when missing; false when it cannot be written.
bool AppendLine(const QString& path, const QString& line);

// CR and LF become one blank each, so a value never breaks a line.
QString OneLine(const QString& text);

}  // namespace AnsiTextFile
