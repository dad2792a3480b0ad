#pragma once

#include <QHash>
#include <QString>

class QAction;

// The window's menu items, menus and separators by name ("Menu_AckAll") and its toolbar
// buttons by key ("CloseAll"): what the menu and toolbar helpers look their actions up in.
class NamedActions {
public:
    void AddItem(const QString& name, QAction* item) { m_items.insert(name, item); }
    void AddButton(const QString& key, QAction* button) { m_buttons.insert(key, button); }
    // Null for an unknown name.
    QAction* Action(const QString& name) const { return m_items.value(name); }
    QAction* ToolbarButton(const QString& key) const { return m_buttons.value(key); }

private:
    QHash<QString, QAction*> m_items;
    QHash<QString, QAction*> m_buttons;
};
