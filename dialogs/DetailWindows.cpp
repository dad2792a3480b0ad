/*
 * Keeps the station's open comment and map windows in one static registry, keyed by indices that
 * count up and are not reused until a reset. ShowCommentBox and ShowMapBox bring a matching window
 * forward, or create one and register it. A registered state reset closes every window and starts
 * the registry afresh.
 */
#include "dialogs/DetailWindows.h"

#include "core/dispatch/DispatchState.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationReset.h"
#include "dialogs/CommentBox.h"
#include "dialogs/MapBox.h"

namespace DetailWindows {

namespace {

struct Windows {
    // A QPointer becomes null when its window is deleted, so every entry is checked before use.
    QMap<qint32, QPointer<CommentBox>> comments;
    QMap<qint32, QPointer<MapBox>> maps;
    qint32 nextCommentIndex = 0;
    qint32 nextMapIndex = 0;
    bool commentsEditable = false;
};

Windows& Open()
{
    static Windows windows;
    return windows;
}

void BringForward(QWidget* window)
{
    // Only the minimized bit is cleared, so a maximized window stays maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

// Windows are closed first, then the whole state is replaced, so indices restart at zero and
// editability is off.
void Reset()
{
    CloseAll();
    Open() = Windows();
}

const StateResetRegistration resetDetailWindows(&Reset);

}  // namespace

QMap<qint32, QPointer<CommentBox>>& OpenCommentWindows()
{
    return Open().comments;
}

QMap<qint32, QPointer<MapBox>>& OpenMapWindows()
{
    return Open().maps;
}

bool CommentsEditable()
{
    return Open().commentsEditable;
}

void ShowCommentBox(bool editable)
{
    // Editability is stored before the early return, so it changes even when no window opens. A
    // match needs the same key and map name, and the same type code when type code information is
    // shown, all compared ignoring case.
    Open().commentsEditable = editable;
    const DispatchState& current = Dispatch();
    if (current.CurrentTranslationFile.isEmpty())
        return;
    for (const QPointer<CommentBox>& window : std::as_const(Open().comments)) {
        if (window && window->m_TranslationPointer.compare(current.CurrentCommentKey, Qt::CaseInsensitive) == 0 &&
            window->m_MapName.compare(current.CurrentMapName, Qt::CaseInsensitive) == 0 &&
            (!Config().ViewTypeCodeInfo || window->m_TypeCode.compare(current.CurrentTypeCode, Qt::CaseInsensitive) == 0)) {
            BringForward(window);
            return;
        }
    }
    // The window reads DispatchState in its constructor, so it is created for the current object.
    auto* window = new CommentBox();
    window->show();
    window->m_Index = ++Open().nextCommentIndex;
    Open().comments.insert(window->m_Index, window);
}

void ShowMapBox()
{
    const DispatchState& current = Dispatch();
    if (current.CurrentMapName.isEmpty())
        return;
    // Map windows match on the translation file and map name joined with a backslash, ignoring
    // case.
    const QString complete = current.CurrentTranslationFile + u'\\' + current.CurrentMapName;
    for (const QPointer<MapBox>& window : std::as_const(Open().maps)) {
        if (window && window->m_CompleteMapName.compare(complete, Qt::CaseInsensitive) == 0) {
            BringForward(window);
            return;
        }
    }
    auto* window = new MapBox();
    window->show();
    window->m_Index = ++Open().nextMapIndex;
    Open().maps.insert(window->m_Index, window);
    BringForward(window);
}

void CloseAll()
{
    // The loop runs over a copy, because closing a comment window removes its entry from the map.
    for (const QPointer<CommentBox>& window : QMap(Open().comments)) {
        if (window)
            window->close();
    }
    for (const QPointer<MapBox>& window : QMap(Open().maps)) {
        if (window)
            window->close();
    }
    // Clearing afterwards also drops null entries and any entries still left after closing.
    Open().comments.clear();
    Open().maps.clear();
}

}  // namespace DetailWindows
