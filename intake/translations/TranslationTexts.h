#pragma once

#include <QtGlobal>

// Numbers of the language texts of the translation files' diagnostics.
namespace TranslationTexts {

constexpr qint32 NameRefused = 5712;
constexpr qint32 FileNotReadEntriesKept = 5711;
constexpr qint32 StateFileNotWritten = 5713;

}  // namespace TranslationTexts
