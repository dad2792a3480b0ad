#pragma once

#include <QString>

// Where the server's file service may reach: names a client sends are relative to the data
// folder, and only "Comments", "Information" and "Maps" can be read, only "Comments" written.
namespace LinkFilePath {

enum class Access { Read, Write };

// The full, resolved path for the client's name, or the empty text when it is refused:
// a part that fails the name check, a first part outside the allowed folders, or a path that
// a symbolic link leads out of its folder. "\" and "/" both separate parts. With
// pattern set, the last part is a file pattern and the result is the folder to list.
QString Confine(const QString& name, Access access, bool pattern = false);

// Whether an existing file or folder lies, after every symbolic link, inside folder.
bool StaysInside(const QString& path, const QString& folder);

}  // namespace LinkFilePath
