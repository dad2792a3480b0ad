/*
 * Puts the view settings from Config onto the main window's controls at start-up, and sets how the
 * two alarm models colour their rows. Apply works in a fixed order: toolbar and Show check marks,
 * list options, list colours, fonts, status-box colours and debug check boxes. It then measures
 * the status-bar heights with the window font that ApplyFonts may just have changed, and writes
 * them back into Config, where the tab layout code reads them. Last, it runs "show last alarm"
 * once when AlwaysShowLastAlarm is set.
 */
#include "mainwindow/layout/MainBoxView.h"

#include "mainwindow/lists/AlarmListLayout.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/lists/AlarmRowColours.h"
#include "dialogs/FormPositions.h"
#include "mainwindow/menus/WindowMenus.h"

#include "core/settings/ConfigLoader.h"
#include "core/settings/ConfigValues.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenuBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

namespace {
// The colour number is converted by AlarmRowColours::Colour. Setting Base also sets AlternateBase,
// so lists that alternate their rows still show one colour.
void SetColour(QWidget* widget, QPalette::ColorRole role, qint32 colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, AlarmRowColours::Colour(colour));
    if (role == QPalette::Base)
        palette.setColor(QPalette::AlternateBase, AlarmRowColours::Colour(colour));
    widget->setPalette(palette);
}

void ApplyFonts(const MainBoxView::Views& views, const ConfigValues& config)
{
    // When neither a font name nor a positive size is given, every control keeps its font.
    if (config.FontName.isEmpty() && config.StatusBarFontSize <= 0)
        return;
    QMainWindow& w = *views.window;
    // The window's font measures the status bar; its other controls keep their own.
    for (QWidget* keep : {w.centralWidget(), static_cast<QWidget*>(w.menuBar()), static_cast<QWidget*>(views.toolbar)})
        keep->setFont(keep->font());
    QFont font = views.alarmInfo->font();
    if (!config.FontName.isEmpty())
        font.setFamily(config.FontName);
    if (config.StatusBarFontSize > 0)
        font.setPointSizeF(config.StatusBarFontSize);
    views.alarmInfo->setFont(font);
    // The window font takes the status box's family and size, so font metrics taken on the window
    // measure status-bar lines.
    QFont windowFont = w.font();
    windowFont.setFamily(views.alarmInfo->font().family());
    windowFont.setPointSizeF(views.alarmInfo->font().pointSizeF());
    w.setFont(windowFont);
}
}  // namespace

namespace MainBoxView {

void Apply(const Views& views)
{
    ConfigValues& config = Config();
    const Views& w = views;
    w.toolbar->setVisible(config.ToolBar);
    const WindowMenus& m = w.menus;
    const std::pair<QAction*, bool> marks[] = {{m.Menu_Show_SysLog, config.ShowSysLog},
                                               {m.Menu_Show_Debug, config.ShowDebug},
                                               {m.Menu_Show_IdCodes, config.ShowIdCodes},
                                               {m.Menu_Show_Types, config.ShowTypes},
                                               {m.Menu_Show_TabAutomatic, config.ShowTabAutomatic}};
    for (const auto& [item, on] : marks)
        item->setChecked(on);
    for (QTreeView* list : {w.lists.unacked, w.lists.acked})
        list->setAllColumnsShowFocus(config.FullRowSelect);

    // An empty "BackColor" leaves every list as designed; its value 0 is never painted.
    if (config.ListBackColorGiven) {
        const WindowListViews& l = w.lists;
        for (QTreeView* list : {l.unacked, l.acked, l.sysLog, l.debugList, l.idCodes, l.types, l.tree})
            SetColour(list, QPalette::Base, config.ListBackColor);
    }
    // -1 means no colour was given, and the palette is left as it is.
    if (config.DebugForeColor != -1)
        SetColour(w.lists.debugList, QPalette::Text, config.DebugForeColor);
    if (config.DebugBackColor != -1)
        SetColour(w.lists.debugList, QPalette::Base, config.DebugBackColor);

    ApplyFonts(views, config);
    if (config.StatusBarForeColor != -1)
        SetColour(w.alarmInfo, QPalette::Text, config.StatusBarForeColor);
    if (config.StatusBarBackColor != -1)
        SetColour(w.alarmInfo, QPalette::Base, config.StatusBarBackColor);

    w.debugHexCode->setChecked(config.Check_Debug_HexCode);
    w.debugShowLastRow->setChecked(config.Check_Debug_ShowLastRow);
    m.Menu_Popup_IDCode_SpecificTypeCode_Edit->menuAction()->setVisible(config.ViewTypeCodeInfo);

    const QFontMetrics metrics(w.window->font());
    const float twipsPerPixelY = float(FormPositions::TwipsPerPixelY(*w.window));
    // This is one text line in twips; for example, a 16-pixel line at 15 twips per pixel gives
    // 240.
    const float lineTwips = float(metrics.height()) * twipsPerPixelY;
    config.UnackedStatusBarHeight = StatusBarHeight(config.UnackedStatusBarFormat, lineTwips, twipsPerPixelY);
    config.AckedStatusBarHeight = StatusBarHeight(config.AckedStatusBarFormat, lineTwips, twipsPerPixelY);

    // trigger runs the action once, as choosing it from the menu would.
    if (config.AlwaysShowLastAlarm)
        m.Menu_ShowLast->trigger();
}

bool SetRowColouring(AlarmListModel& unacked, AlarmListModel& acked, bool on)
{
    const ConfigValues& config = Config();
    // Switching the colouring off passes behaviour 0 to both models. The function returns true
    // only when the configured behaviour is positive; with on set but AlarmColorBehaviour 0, it
    // returns false.
    const int behaviour = on ? config.AlarmColorBehaviour : 0;
    // Each list gets its own priority sub-item from the layout, at index 0 for the unacknowledged
    // list and 1 for the acknowledged one.
    unacked.SetRowColours(behaviour, AlarmListLayout().PrioColumn[0], config.StateForeColors, config.StateBackColors);
    acked.SetRowColours(behaviour, AlarmListLayout().PrioColumn[1], config.StateForeColors, config.StateBackColors);
    return behaviour > 0;
}

}  // namespace MainBoxView
