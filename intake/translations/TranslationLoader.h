#pragma once

#include "intake/translations/cTranslate.h"

#include <QString>
#include <memory>

// The translation of that name, loaded from its files when a refresh has marked it (or it
// is new); otherwise as it stands. Entries that the ID-code file still describes keep their
// identity and run-time state. firstLoad (start-up only) also restores the state saved in
// ".LastEvents". Always gives the translation.
std::shared_ptr<cTranslate> LoadTranslation(const QString& name, bool firstLoad);
