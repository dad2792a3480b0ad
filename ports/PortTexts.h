#pragma once

#include <QtGlobal>

// Numbers of the language texts of the receiver ports' settings.
namespace PortTexts {

constexpr qint32 TooManyPorts = 1039;
constexpr qint32 PortWord = 1040;
constexpr qint32 TranslationNotLoaded = 1094;
constexpr qint32 PortNameInUse = 5710;

}  // namespace PortTexts
