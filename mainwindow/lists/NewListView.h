#pragma once

class QAbstractItemModel;
class QString;
class QTreeView;
class QWidget;

// A list view as the main window's lists look: flat rows of even height, the whole row
// focused, several rows chosen at once.
QTreeView* NewListView(const QString& name, QAbstractItemModel* model, QWidget* parent);
