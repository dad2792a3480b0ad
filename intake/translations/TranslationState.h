#pragma once

#include "intake/translations/cTranslate.h"

#include <QList>
#include <QString>
#include <memory>

// The loaded translations. Ports' protocol slots share these objects.
struct TranslationState {
    // In the order of their first load; found by name without regard to case.
    QList<std::shared_ptr<cTranslate>> Translations;
    // For events without a port: never loaded from files, not in Translations.
    std::shared_ptr<cTranslate> DefaultTranslation = std::make_shared<cTranslate>();
};

TranslationState& TranslationData();

// Back to no translations and a fresh default translation, for tests.
void ResetTranslationData();

// The loaded translation of that name (without regard to case); none when not loaded.
std::shared_ptr<cTranslate> FindTranslation(const QString& name);
