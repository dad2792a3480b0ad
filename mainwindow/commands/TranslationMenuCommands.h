#pragma once

#include <QString>
#include <functional>

// The translation popup's edit command and the reload of all translations.
class TranslationMenuCommands {
public:
    // The caption of the popup's edit entry for the tab shown: text 630 or 631; empty on any
    // other tab, where the caption stays.
    static QString EditCaption(int tab);
    // The built-in editor of a translation's file, as the start-up hands it over.
    using BuiltInEditor = std::function<void(const QString& translationName, const QString& fileName)>;
    // Opens the shown translation's ID-code or type-code file (by the tab shown) in the outside
    // editor TypeAndIDCodeEditApp, or without one in the built-in editor.
    static void EditTranslationFile(int tab, const QString& translationName, const BuiltInEditor& builtIn);
    // Server and stand-alone: refreshTree rebuilds the translations and the tree; then every
    // connected client gets them anew, and the reload is logged. Nothing on a client, whose
    // tables come from its server.
    static void Reload(const std::function<void()>& refreshTree);

    static bool MayEditTranslations();
};
