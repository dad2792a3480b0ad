/*
 * Builds the main window's toolbar from one table of buttons. Each row gives the struct field to
 * fill, the key used as both text and object name, and a standard style icon. The rows are added
 * to the bar in table order. Afterwards the show-last button is made checkable, and the map and
 * service buttons get empty menus for their owners to fill.
 */
#include "mainwindow/menus/ToolbarButtons.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

ToolbarButtons ToolbarButtons::Build(QMainWindow& window)
{
    ToolbarButtons b;
    b.bar = window.addToolBar("Toolbar");
    b.bar->setObjectName("Toolbar");
    // Pointers to members let one loop fill every field, so a new button needs both a row here and
    // its field in the struct.
    const std::tuple<QAction* ToolbarButtons::*, const char*, QStyle::StandardPixmap> buttons[] = {
        {&ToolbarButtons::CloseAll, "CloseAll", QStyle::SP_DialogApplyButton},
        {&ToolbarButtons::CloseAlarm, "CloseAlarm", QStyle::SP_DialogOkButton},
        {&ToolbarButtons::SoundStop, "SoundStop", QStyle::SP_MediaVolumeMuted},
        {&ToolbarButtons::ShowLast, "ShowLast", QStyle::SP_ArrowDown},
        {&ToolbarButtons::PrintSelected, "PrintSelected", QStyle::SP_FileIcon},
        {&ToolbarButtons::Update, "Update", QStyle::SP_BrowserReload},
        {&ToolbarButtons::ShowMap, "ShowMap", QStyle::SP_DirHomeIcon},
        {&ToolbarButtons::ShowComments, "ShowComments", QStyle::SP_FileDialogDetailedView},
        {&ToolbarButtons::EditIDCodes, "EditIDCodes", QStyle::SP_FileDialogListView},
        {&ToolbarButtons::EditTypes, "EditTypes", QStyle::SP_FileDialogContentsView},
        {&ToolbarButtons::SetService, "SetService", QStyle::SP_ComputerIcon}};
    for (const auto& [member, key, icon] : buttons) {
        QAction* button = b.bar->addAction(window.style()->standardIcon(icon), key);
        button->setObjectName(key);
        b.*member = button;
    }
    b.ShowLast->setCheckable(true);
    // Both menus have the window as their parent, so they live exactly as long as the window does.
    b.ShowMap->setMenu(new QMenu(&window));
    b.SetService->setMenu(new QMenu(&window));
    return b;
}
