#pragma once

#include <QString>

#include <functional>

// The modifier fields of a SIA block ("ri12,pi3/tail") with each field's two-letter code
// replaced by its text: fields up to the first empty one, joined by ",", the text after the
// first "/" appended once at the end.
QString TranslateSiaModifiers(const QString& modifiers, const std::function<QString(const QString&)>& codeText);
