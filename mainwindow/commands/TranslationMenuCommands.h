#pragma once

#include <QString>
#include <functional>

// The translation popup's edit command and the reload of all translations.
class TranslationMenuCommands {
public:
    static constexpr int IdCodesTab = 4;
    static constexpr int TypesTab = 5;

    // The caption of the popup's edit entry for the tab shown: text 630 or 631; empty on any
    // other tab, where the caption stays.
    static QString EditCaption(int tab);
    // Opens the shown translation's ID-code (tab 4) or type-code (tab 5) file in the outside
    // editor TypeAndIDCodeEditApp, or without one in the built-in editor.
    static void EditTranslationFile(int tab, const QString& translationName);
    // Server and stand-alone: refreshTree rebuilds the translations and the tree; then every
    // connected client gets them anew, and the reload is logged. Nothing on a client, whose
    // tables come from its server.
    static void Reload(const std::function<void()>& refreshTree);

    static bool MayEditTranslations();
};
