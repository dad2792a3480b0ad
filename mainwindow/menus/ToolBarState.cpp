/*
 * Makes the toolbar's decisions from a snapshot and plain values only, with no widgets involved.
 * Calc gives each button's state. MayOpenServiceMenu applies the selection and rights rules for
 * the service popup. MapTarget and FindMapEntry together locate the map menu entry for a
 * selection, both in upper case.
 */
#include "mainwindow/menus/ToolBarState.h"

#include "core/settings/StationState.h"
#include "core/text/StringHelpers.h"
#include "mainwindow/WindowTabs.h"
#include "mainwindow/commands/UserLevelRights.h"

using enum WindowTabs::Tab;

ToolBarState::Buttons ToolBarState::Calc(const Snapshot& state)
{
    Buttons buttons;
    // Close All needs the unacknowledged tab and at least one row in it.
    buttons.closeAll = state.tab == UnackedTab && state.unackedRows > 0;
    buttons.closeAlarm = state.unackedHasCurrent && state.tab == UnackedTab;
    // A single sound ends by itself; only the repeating one needs stopping.
    buttons.soundStop = state.soundState == SoundStates::Repeating || state.soundState == SoundStates::RepeatAsked;
    // Pressed only when both Tab Automatic and Show Last are checked.
    buttons.showLastPressed = state.tabAutomaticChecked && state.showLastChecked;
    buttons.showLastImage = buttons.showLastPressed ? ShowLastPressedImage : ShowLastReleasedImage;
    buttons.printSelected =
        (state.unackedHasCurrent || state.ackedHasCurrent) && (state.tab == AckedTab || state.tab == UnackedTab);
    // On an alarm tab, a current row is not enough: that list also needs a last clicked row.
    buttons.showComments = (state.unackedHasCurrent && state.tab == UnackedTab && state.lastSelectedUnacked) ||
                           (state.ackedHasCurrent && state.tab == AckedTab && state.lastSelectedAcked) ||
                           (state.idCodeHasCurrent && state.tab == IdCodesTab);
    buttons.editIDCodes = state.translationNodeSelected && state.tab == IdCodesTab;
    buttons.editTypes = state.translationNodeSelected && state.tab == TypesTab;
    buttons.setService = state.translationNodeSelected && state.tab == IdCodesTab;
    return buttons;
}

bool ToolBarState::MayOpenServiceMenu(bool hasTranslation, bool hasIDCodeRow, bool isNetworkClient, qint16 userLevel)
{
    if (!hasTranslation || !hasIDCodeRow)
        return false;
    // Beyond the selection, the user level decides, through UserLevelRights.
    return !UserLevelRights::ClientBelowFirstLevel(isNetworkClient, userLevel);
}

QString ToolBarState::MapTarget(const QString& translationFile, const QString& mapName)
{
    if (mapName.isEmpty())
        return QString();
    // Upper case matches FindMapEntry's upper-cased captions. "North" with "plan.png/1/2" gives
    // "NORTH\PLAN.PNG".
    return (translationFile + u'\\' + GetField(mapName, 0, QStringLiteral("/"))).toUpper();
}

int ToolBarState::FindMapEntry(const QStringList& captions, const QString& target)
{
    // Returns 0 for an empty target or no match; matches count from 1.
    if (target.isEmpty())
        return 0;
    for (int index = 0; index < captions.size(); ++index) {
        if (captions[index].toUpper() == target)
            return index + 1;
    }
    return 0;
}
