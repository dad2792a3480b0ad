#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class MainWindowCalls;
class QAction;
class QMenu;
class QTabWidget;
class QWidget;
class WindowChoices;
struct WindowMenus;

// The handlers of the main window's menu bar, the enabling of its items when a menu opens,
// and the maps menu with the toolbar's map button menu.
class MainBoxMenus : public QObject {
    Q_OBJECT
public:
    // The printer font dialog, preset with the printer's font: the chosen font, or none when
    // it was cancelled.
    using FontChooser = std::function<std::optional<QFont>(QWidget* parent, const QFont& current)>;

    // What the menus read and drive: the window's menus, the map button's menu, the tabs,
    // the operator's choices, the parent of the font dialog, and the two window passes the
    // logic's calls do not hold.
    struct Views {
        const WindowMenus& menus;
        QMenu* mapButtonMenu = nullptr;
        QTabWidget* tabs = nullptr;
        WindowChoices& choices;
        QWidget* dialogParent = nullptr;
        // Prints every row of the alarm list of the tab, with the tab's title.
        std::function<void(int tab)> printList;
    };

    MainBoxMenus(const Views& views, MainWindowCalls& calls, QObject* parent);

    void Menu_File_Click();
    void Menu_Edit_Click();
    void Menu_File_Logout_Click();
    void Menu_File_SoundStop_Click();
    void Menu_LoadEvents_Click();
    void Menu_SetClock_Click();
    void Menu_Show_TabAutomatic_Click();
    void Menu_ShowLast_Click();
    void Menu_File_Print_Click();
    void Menu_Edit_PrinterFont_Click();

    // Element index of Menu_Show_Maps: its map in the map window, without an event location.
    void Menu_Show_Maps_Click(int index);
    // Fills the maps menu and the map button's menu once at start-up.
    void BuildMapMenu();
    // Menu_Show_Maps, element 0 first.
    const QList<QAction*>& Menu_Show_Maps() const { return m_mapItems; }

    void SetFontChooser(FontChooser chooser) { m_fontChooser = std::move(chooser); }

private:
    // A Show item was clicked; a mark now set brings its tab to the front.
    void ShowItemClicked(QAction* item, int tab);

    Views m_views;
    MainWindowCalls& m_calls;
    QList<QAction*> m_mapItems;
    FontChooser m_fontChooser;
};
