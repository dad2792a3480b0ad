#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <functional>
#include <vector>

class QTreeView;

// The open comment and map windows, and what the next one opens for beyond the current
// event of DispatchState. A window is found again by the object it shows, so one object
// gets one window.
struct DetailWindowsState {
    struct CommentWindow {
        qint32 m_Index = 0;
        QString m_TranslationPointer;
        QString m_TypeCode;
        QString m_MapName;
        QPointer<QWidget> window;
    };
    struct MapWindow {
        qint32 m_Index = 0;
        QString m_CompleteMapName;
        QPointer<QWidget> window;
    };
    // Keyed "K" + m_Index, in the order they were opened.
    std::vector<CommentWindow> OpenCommentWindows;
    std::vector<MapWindow> OpenMapWindows;
    // Shared by both kinds; never reused while the program runs.
    qint32 DetailWindowCounter = 0;
    bool CommentsEditable = false;
    // The row the current event was taken from: its list and its key.
    QPointer<QTreeView> CurrentListView;
    QString CurrentListItem;
};

DetailWindowsState& DetailWindows();
void ResetDetailWindows();

// Makes a new comment or map window numbered index from the current event and shows it
// without waiting; null when it cannot. Until one is set, nothing is opened.
using DetailWindowFactory = std::function<QWidget*(qint32 index)>;
void SetCommentBoxFactory(DetailWindowFactory factory);
void SetMapBoxFactory(DetailWindowFactory factory);

// Brings forward the window of the current event's object, or opens one.
void ShowCommentBox(bool editable);
void ShowMapBox();
// A window that closes leaves its collection; the number is that of its key.
void RemoveDetailWindow(qint32 index);
bool CommentWindowsOpen();
