#pragma once

#include <QString>

// Where a translation's files lie. The translation's name comes from a port's settings
// and becomes part of each path, so it is checked first.
namespace TranslationFiles {

// True when the name may be part of a path; otherwise the refusal is logged.
bool AcceptName(const QString& name);

QString IDCodeFile(const QString& name);      // shared folder, "Settings/"
QString TypeCodeFile(const QString& name);    // shared folder, "Settings/"
QString LastEventsFile(const QString& name);  // data folder, "Data/"
QString ServiceOutFile(const QString& name);  // shared folder, "Data/"
QString DataCodeFile(const QString& name);    // data folder, "Settings/"

}  // namespace TranslationFiles
