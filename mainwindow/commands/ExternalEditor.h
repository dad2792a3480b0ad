#pragma once

#include <QString>

// Starts an outside editor on a file without waiting for it. The setting holds the program
// and maybe arguments; the file is the last argument. A start that fails, or an empty
// setting, is logged (type 3) as language text 1020 with the setting and the reason.
namespace ExternalEditor {

bool Start(const QString& setting, const QString& file);

}  // namespace ExternalEditor
