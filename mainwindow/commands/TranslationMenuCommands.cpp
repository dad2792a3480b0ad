/*
 * Opens a translation's ID-code or type-code file for editing and reloads the translations, after
 * checks on rights, the tab and the name.
 */
#include "mainwindow/commands/TranslationMenuCommands.h"

#include "core/calls/StationLinkCalls.h"
#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "core/text/OutsideName.h"
#include "mainwindow/commands/CommandLevelCheck.h"
#include "mainwindow/commands/ExternalEditor.h"
#include "mainwindow/commands/UserLevelRights.h"
#include "mainwindow/WindowTabs.h"
#include "platform/PathResolver.h"

namespace {

constexpr qint32 EditIdCodes = 630;
constexpr qint32 EditTypeCodes = 631;
constexpr qint32 TranslationsReloaded = 1048;
constexpr qint32 TranslationNameRefused = 5594;

}  // namespace

bool TranslationMenuCommands::MayEditTranslations()
{
    return UserLevelRights::MayEditSharedFiles();
}

QString TranslationMenuCommands::EditCaption(int tab)
{
    if (tab == WindowTabs::IdCodesTab)
        return GetText(EditIdCodes);
    if (tab == WindowTabs::TypesTab)
        return GetText(EditTypeCodes);
    return QString();
}

void TranslationMenuCommands::EditTranslationFile(int tab, const QString& translationName,
                                                  const BuiltInEditor& builtIn)
{
    // The rights check comes before the tab and name checks, so a refused user gets only that
    // check's response.
    if (!CommandLevelCheck::Allowed(MayEditTranslations()))
        return;
    if (tab != WindowTabs::IdCodesTab && tab != WindowTabs::TypesTab)
        return;
    if (!OutsideName::Accept(translationName, TranslationNameRefused))
        return;
    const QString extension =
        tab == WindowTabs::IdCodesTab ? QStringLiteral(".IDCode") : QStringLiteral(".TypeCode");
    // For the name "North" on the ID-code tab, this resolves SharedFolder +
    // "Settings/North.IDCode".
    const QString file = PathResolver::Resolve(State().SharedFolder + "Settings/" + translationName + extension);
    // A configured outside editor always takes precedence; the built-in editor is used only when
    // none is set and one was provided.
    if (!Config().TypeAndIDCodeEditApp.isEmpty()) {
        ExternalEditor::Start(Config().TypeAndIDCodeEditApp, file);
        return;
    }
    if (builtIn)
        builtIn(translationName, file);
}

void TranslationMenuCommands::Reload(const std::function<void()>& refreshTree)
{
    // A network client returns before refreshing, sending or logging anything.
    if (State().IsNetworkClient)
        return;
    if (refreshTree)
        refreshTree();
    StationLink().ResendTranslationsToClients();
    WriteSysLog(GetText(TranslationsReloaded), 2);
}
