#pragma once

#include <QString>

// The automatic login's password is used only while the settings file that holds it can be
// read by its owner alone; otherwise it is left unused and the file named in the log.
namespace AutoLoginSecret {

bool FileIsPrivate(const QString& file);
// The password to send; empty when none is set or its file is not private (logged once).
QString Password();

}  // namespace AutoLoginSecret
