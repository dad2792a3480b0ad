#pragma once

#include "intake/translations/cIDCode.h"
#include "intake/translations/cTranslate.h"

// The state files of the translations: ".LastEvents" written at shutdown, the
// ".ServiceOut" journal appended on every service-mode change.

// For every loaded translation whose ".LastEvents" file is missing: the file with a line
// for every ID code in service or with a running alive test that has heard from its object.
// A file that cannot be written is logged and the next translation goes on.
void SaveLastEvents();

// One journal line for the ID code's new service state; nothing when either is absent.
// Errors are ignored: the change is then not journalled.
void AppendServiceOut(const cTranslate* translation, const cIDCode* idCode);
