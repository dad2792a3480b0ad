#include "mainwindow/layout/MainBoxView.h"

#include "mainwindow/lists/AlarmListLayout.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/lists/AlarmRowColours.h"
#include "mainwindow/layout/FormPositions.h"
#include "mainwindow/MainBox.h"

#include "core/settings/ConfigLoader.h"
#include "core/settings/ConfigValues.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QMenuBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

namespace {
void SetColour(QWidget* widget, QPalette::ColorRole role, qint32 colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, AlarmRowColours::Colour(colour));
    if (role == QPalette::Base)
        palette.setColor(QPalette::AlternateBase, AlarmRowColours::Colour(colour));
    widget->setPalette(palette);
}

void ApplyFonts(MainBox& w, const ConfigValues& config)
{
    if (config.FontName.isEmpty() && config.StatusBarFontSize <= 0)
        return;
    // The window's font measures the status bar; its other controls keep their own.
    for (QWidget* keep : {w.centralWidget(), static_cast<QWidget*>(w.menuBar()), static_cast<QWidget*>(w.Toolbar)})
        keep->setFont(keep->font());
    QFont font = w.Text_AlarmInfo->font();
    if (!config.FontName.isEmpty())
        font.setFamily(config.FontName);
    if (config.StatusBarFontSize > 0)
        font.setPointSizeF(config.StatusBarFontSize);
    w.Text_AlarmInfo->setFont(font);
    QFont windowFont = w.font();
    windowFont.setFamily(w.Text_AlarmInfo->font().family());
    windowFont.setPointSizeF(w.Text_AlarmInfo->font().pointSizeF());
    w.setFont(windowFont);
}
}  // namespace

namespace MainBoxView {

void Apply(MainBox& w)
{
    ConfigValues& config = Config();
    w.Toolbar->setVisible(config.ToolBar);
    const std::pair<const char*, bool> marks[] = {{"Menu_Show_SysLog", config.ShowSysLog},
                                                  {"Menu_Show_Debug", config.ShowDebug},
                                                  {"Menu_Show_IdCodes", config.ShowIdCodes},
                                                  {"Menu_Show_Types", config.ShowTypes},
                                                  {"Menu_Show_TabAutomatic", config.ShowTabAutomatic}};
    for (const auto& [name, on] : marks)
        w.Action(name)->setChecked(on);
    for (QTreeView* list : {w.ListView_Unacked, w.ListView_Acked})
        list->setAllColumnsShowFocus(config.FullRowSelect);

    // An empty "BackColor" leaves every list as designed; its value 0 is never painted.
    if (config.ListBackColorGiven) {
        for (QTreeView* list : {w.ListView_Unacked, w.ListView_Acked, w.ListView_SysLog, w.List_Debug,
                                w.ListView_IDCodes, w.ListView_Types, w.TreeView_Translations})
            SetColour(list, QPalette::Base, config.ListBackColor);
    }
    if (config.DebugForeColor != -1)
        SetColour(w.List_Debug, QPalette::Text, config.DebugForeColor);
    if (config.DebugBackColor != -1)
        SetColour(w.List_Debug, QPalette::Base, config.DebugBackColor);

    ApplyFonts(w, config);
    if (config.StatusBarForeColor != -1)
        SetColour(w.Text_AlarmInfo, QPalette::Text, config.StatusBarForeColor);
    if (config.StatusBarBackColor != -1)
        SetColour(w.Text_AlarmInfo, QPalette::Base, config.StatusBarBackColor);

    w.Check_Debug_HexCode->setChecked(config.Check_Debug_HexCode);
    w.Check_Debug_ShowLastRow->setChecked(config.Check_Debug_ShowLastRow);
    w.Action("Menu_Popup_IDCode_SpecificTypeCode_Edit")->setVisible(config.ViewTypeCodeInfo);

    const QFontMetrics metrics(w.font());
    const float twipsPerPixelY = float(FormPositions::TwipsPerPixelY(w));
    const float lineTwips = float(metrics.height()) * twipsPerPixelY;
    config.UnackedStatusBarHeight = StatusBarHeight(config.UnackedStatusBarFormat, lineTwips, twipsPerPixelY);
    config.AckedStatusBarHeight = StatusBarHeight(config.AckedStatusBarFormat, lineTwips, twipsPerPixelY);

    if (config.AlwaysShowLastAlarm)
        w.Action("Menu_ShowLast")->trigger();
}

void SetRowColouring(MainBox& w, bool on)
{
    const ConfigValues& config = Config();
    const int behaviour = on ? config.AlarmColorBehaviour : 0;
    w.UnackedModel->SetRowColours(behaviour, AlarmListLayout().PrioColumn[0], config.StateForeColors,
                                  config.StateBackColors);
    w.AckedModel->SetRowColours(behaviour, AlarmListLayout().PrioColumn[1], config.StateForeColors,
                                config.StateBackColors);
    w.RowColoring = behaviour > 0;
}

}  // namespace MainBoxView
