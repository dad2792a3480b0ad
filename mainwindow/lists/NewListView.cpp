/*
 * Builds a tree view set up as a flat list; its object name also names its settings section for
 * column widths.
 */
#include "mainwindow/lists/NewListView.h"

#include <QTreeView>

QTreeView* NewListView(const QString& name, QAbstractItemModel* model, QWidget* parent)
{
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setModel(model);
    return view;
}
