/*
 * Wires the menu bar's items to handlers that act on the station state, the station link, the
 * stored events, the printer and the window through MainWindowCalls. The File and Edit menus
 * enable their items from the current tab each time they open. The Show items bring their tabs
 * forward. BuildMapMenu fills the maps menu from MapMenuCaptions: the fixed item Menu_Show_Maps is
 * element 0, and further items are added after it. Menu_Show_Maps_Click turns an item's caption
 * into the dispatch state's translation file and map name, then asks for the map window.
 */
#include "mainwindow/menus/MainBoxMenus.h"

#include "mainwindow/WindowTabs.h"
#include "mainwindow/menus/MapMenuCaptions.h"
#include "mainwindow/menus/WindowMenus.h"
#include "mainwindow/lists/WindowChoices.h"

#include "core/calls/MainWindowCalls.h"
#include "core/calls/StationLinkCalls.h"
#include "core/dispatch/DispatchState.h"
#include "core/events/EventOwner.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/templates/PagePrinter.h"
#include "core/text/LanguageTexts.h"
#include "intake/translations/TranslationState.h"
#include "ports/MenuSetClock.h"

#include <QAction>
#include <QFontDialog>
#include <QMenu>
#include <QTabWidget>

namespace {
// Text ID whose language text is written to CurrentMapCaption whenever a map is opened from the
// menu.
constexpr qint32 MapCaptionText = 1503;
// INI section that holds the printer font keys.
const QString General = QStringLiteral("General");

// The default FontChooser returns nullopt on cancel, so the printer keeps its font and nothing is
// written.
std::optional<QFont> AskForFont(QWidget* parent, const QFont& current)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, parent);
    if (!ok)
        return std::nullopt;
    return font;
}

// The form in which the bold and italic flags are written to the INI file.
QString BooleanText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}
}  // namespace

MainBoxMenus::MainBoxMenus(const Views& views, MainWindowCalls& calls, QObject* parent)
    : QObject(parent), m_views(views), m_calls(calls), m_fontChooser(AskForFont)
{
    const WindowMenus& m = views.menus;
    // Connects an item's triggered signal to a member handler of this object.
    auto onClick = [this](QAction* item, void (MainBoxMenus::*handler)()) {
        connect(item, &QAction::triggered, this, handler);
    };
    connect(m.Menu_File, &QMenu::aboutToShow, this, &MainBoxMenus::Menu_File_Click);
    connect(m.Menu_Edit, &QMenu::aboutToShow, this, &MainBoxMenus::Menu_Edit_Click);
    onClick(m.Menu_File_Logout, &MainBoxMenus::Menu_File_Logout_Click);
    onClick(m.Menu_File_SoundStop, &MainBoxMenus::Menu_File_SoundStop_Click);
    onClick(m.Menu_LoadEvents, &MainBoxMenus::Menu_LoadEvents_Click);
    onClick(m.Menu_SetClock, &MainBoxMenus::Menu_SetClock_Click);
    onClick(m.Menu_Show_TabAutomatic, &MainBoxMenus::Menu_Show_TabAutomatic_Click);
    onClick(m.Menu_ShowLast, &MainBoxMenus::Menu_ShowLast_Click);
    onClick(m.Menu_File_Print, &MainBoxMenus::Menu_File_Print_Click);
    onClick(m.Menu_Edit_PrinterFont, &MainBoxMenus::Menu_Edit_PrinterFont_Click);
    // Each Show item is paired with its tab; the init-captures copy the item pointer and tab
    // number into each lambda.
    const std::pair<QAction*, int> shows[] = {{m.Menu_Show_SysLog, WindowTabs::SysLogTab},
                                              {m.Menu_Show_Debug, WindowTabs::DebugTab},
                                              {m.Menu_Show_IdCodes, WindowTabs::IdCodesTab},
                                              {m.Menu_Show_Types, WindowTabs::TypesTab}};
    for (const auto& [item, tab] : shows)
        connect(item, &QAction::triggered, this, [this, item = item, tab = tab] { ShowItemClicked(item, tab); });
    // Element 0 of m_mapItems is the fixed item, connected here with index 0. BuildMapMenu keeps
    // it and only sets its text.
    m_mapItems.append(m.Menu_Show_Maps);
    connect(m.Menu_Show_Maps, &QAction::triggered, this, [this] { Menu_Show_Maps_Click(0); });
}

void MainBoxMenus::Menu_File_Click()
{
    // Sound Stop here is enabled for every state other than Silent.
    m_views.menus.Menu_File_SoundStop->setEnabled(State().SoundState != SoundStates::Silent);
    const int tab = m_views.tabs->currentIndex();
    // Printing and Select All apply only to the unacknowledged and acknowledged tabs.
    m_views.menus.Menu_File_Print->setEnabled(tab == WindowTabs::UnackedTab || tab == WindowTabs::AckedTab);
}

void MainBoxMenus::Menu_Edit_Click()
{
    const int tab = m_views.tabs->currentIndex();
    m_views.menus.Menu_Edit_SelectAll->setEnabled(tab == WindowTabs::UnackedTab || tab == WindowTabs::AckedTab);
}

void MainBoxMenus::Menu_File_Logout_Click()
{
    StationLink().SendLogout();
}

void MainBoxMenus::Menu_File_SoundStop_Click()
{
    State().SoundState = SoundStates::Silent;
}

void MainBoxMenus::Menu_LoadEvents_Click()
{
    StoredEvents().Load();
}

void MainBoxMenus::Menu_SetClock_Click()
{
    Menu_SetClock();
}

void MainBoxMenus::ShowItemClicked(QAction* item, int tab)
{
    // The check mark has turned already, and the tabs followed it.
    if (item->isChecked())
        m_calls.SetCurrentTab(tab);
}

void MainBoxMenus::Menu_Show_TabAutomatic_Click()
{
    m_calls.CalcToolBar();
}

void MainBoxMenus::Menu_ShowLast_Click()
{
    // The check mark has already toggled when triggered fires. It is copied into WindowChoices for
    // the helpers, and the toolbar is recomputed to match.
    m_views.choices.SetShowLastAlarm(m_views.menus.Menu_ShowLast->isChecked());
    m_calls.CalcToolBar();
}

void MainBoxMenus::Menu_File_Print_Click()
{
    const int tab = m_views.tabs->currentIndex();
    // The tab can change after the File menu set this item's enabling, so it is checked again
    // here.
    if (tab != WindowTabs::UnackedTab && tab != WindowTabs::AckedTab)
        return;
    m_views.printList(tab);
}

void MainBoxMenus::Menu_Edit_PrinterFont_Click()
{
    PagePrinter& printer = PagePrinter::Shared();
    // With no chooser set, nothing changes.
    const std::optional<QFont> chosen = m_fontChooser ? m_fontChooser(m_views.dialogParent, printer.Font()) : std::nullopt;
    if (!chosen)
        return;
    printer.SetFontName(chosen->family());
    printer.SetFontBold(chosen->bold());
    printer.SetFontItalic(chosen->italic());
    printer.SetFontSize(chosen->pointSizeF());
    // What the printer took, which may differ from what was asked.
    const QFont& held = printer.Font();
    // Each value is written from the font the printer holds, not from the font that was chosen.
    WriteIni(General, QStringLiteral("Printer.FontName"), held.family());
    WriteIni(General, QStringLiteral("Printer.FontBold"), BooleanText(held.bold()));
    WriteIni(General, QStringLiteral("Printer.FontItalic"), BooleanText(held.italic()));
    WriteIni(General, QStringLiteral("Printer.FontSize"), QString::number(held.pointSizeF()));
}

void MainBoxMenus::Menu_Show_Maps_Click(int index)
{
    // Indices outside the current items are ignored; the toolbar can pass -1 for an entry it did
    // not find.
    if (index < 0 || index >= m_mapItems.size())
        return;
    DispatchState& current = Dispatch();
    current.CurrentMapCaption = GetText(MapCaptionText);
    const QString caption = m_mapItems[index]->text();
    // Captions have the form "<translation>\<map>" and are split at the first backslash:
    // "NORTH\plan.png" gives file "NORTH" and map "plan.png". Without a backslash only the map
    // name is set, and CurrentTranslationFile keeps its earlier value.
    const qsizetype bar = caption.indexOf(u'\\');
    if (bar >= 0) {
        current.CurrentTranslationFile = caption.left(bar);
        current.CurrentMapName = caption.mid(bar + 1);
    } else {
        current.CurrentMapName = caption;
    }
    m_calls.ShowMapBox();
}

void MainBoxMenus::BuildMapMenu()
{
    // Keeps element 0 and deletes the added items, so a repeated build does not duplicate entries.
    while (m_mapItems.size() > 1)
        delete m_mapItems.takeLast();
    const QStringList captions = MapMenuCaptions::Build(
        MapMenuCaptions::FromTranslations(TranslationData().Translations), MapMenuCaptions::MapFolderList);
    // Index 0 reuses the fixed item, and later captions get new items. Three captions give the
    // fixed item plus two new items that pass 1 and 2.
    for (int index = 0; index < captions.size(); ++index) {
        if (index > 0) {
            QAction* item = m_views.menus.Menu_Show_Map->addAction(QString());
            item->setObjectName(QStringLiteral("Menu_Show_Maps"));
            connect(item, &QAction::triggered, this, [this, index] { Menu_Show_Maps_Click(index); });
            m_mapItems.append(item);
        }
        m_mapItems[index]->setText(captions[index]);
    }
    // With no captions, the maps menu and the Menu_Del4 item are hidden, and element 0 keeps its
    // previous text.
    const bool shown = !captions.isEmpty() && Config().MapsEnabled;
    m_views.menus.Menu_Show_Map->menuAction()->setVisible(shown);
    m_views.menus.Menu_Del4->setVisible(shown);

    QMenu* buttonMenu = m_views.mapButtonMenu;
    // The button menu is rebuilt in the same caption order, so its entry k (counted from 1)
    // matches m_mapItems[k-1]; MainBoxToolbar relies on this match.
    buttonMenu->clear();
    for (const QString& caption : captions)
        buttonMenu->addAction(caption);
}
