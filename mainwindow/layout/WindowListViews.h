#pragma once

class QTreeView;

// The main window's list and tree views, one per tab's content.
struct WindowListViews {
    QTreeView* unacked = nullptr;
    QTreeView* acked = nullptr;
    QTreeView* sysLog = nullptr;
    QTreeView* debugList = nullptr;
    QTreeView* idCodes = nullptr;
    QTreeView* types = nullptr;
    QTreeView* tree = nullptr;
};
