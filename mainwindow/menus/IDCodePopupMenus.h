#pragma once

#include "mainwindow/commands/IDCodeMenuCommands.h"

#include <QList>
#include <QObject>

class MainBox;
class QAction;
class QMenu;

// The ID-code popup's entries that change with the object: the type-code and data-code
// entries and the logging-only entries of the service submenu. Turns the popup's clicks
// into IDCodeMenuCommands for the window's current ID code.
class IDCodePopupMenus : public QObject {
    Q_OBJECT
public:
    IDCodePopupMenus(MainBox& window, QMenu* typeCodeMenu, QMenu* dataCodeMenu);

    // Before the popup and its service submenu are shown.
    void Menu_Popup_IDCode_Click();
    void Menu_Popup_IDCode_Service_Click();

    void Menu_Popup_IDCode_Service_LoggingOnly_Click(int index);
    void Menu_Popup_IDCode_Service_Period_Click();

    // Shows the period dialog; tests replace it.
    IDCodeMenuCommands::PeriodDialog PeriodDialog;

private:
    IDCodeMenuCommands::Target Current() const;
    void FillCodeMenu(QMenu* menu, const QString& name, const QStringList& captions);

    MainBox& m_window;
    QMenu* m_typeCodeMenu;
    QMenu* m_dataCodeMenu;
    // Element 0 is the entry without end, the last the state entry.
    QList<QAction*> m_loggingOnly;
};
