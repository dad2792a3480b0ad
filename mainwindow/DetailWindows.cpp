/*
 * Keeps the open comment and map windows in one DetailWindowsState, so a second request for the
 * same object brings back its window instead of opening another. New windows come from factories
 * set from outside; without one, nothing opens. Windows are held by QPointer, and every lookup
 * first drops entries whose window was deleted. The counter that numbers windows is shared by both
 * kinds, so an index names exactly one window for RemoveDetailWindow.
 */
#include "mainwindow/DetailWindows.h"

#include "core/dispatch/DispatchState.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationReset.h"

#include <algorithm>

namespace {

// The state that DetailWindows() hands out; the station reset replaces it through
// ResetDetailWindows.
DetailWindowsState Current;
DetailWindowFactory commentFactory;
DetailWindowFactory mapFactory;

// Object names and map names match regardless of case.
bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A window deleted without telling us is gone all the same.
void ForgetClosedWindows()
{
    // QPointer turns null once its widget is deleted; such entries would otherwise keep matching
    // lookups and keep CommentWindowsOpen true.
    std::erase_if(Current.OpenCommentWindows, [](const auto& entry) { return entry.window.isNull(); });
    std::erase_if(Current.OpenMapWindows, [](const auto& entry) { return entry.window.isNull(); });
}

void Restore(QWidget* window)
{
    // Only the minimised bit is cleared; a maximised window stays maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

const StateResetRegistration resetDetailWindowsRegistration(&ResetDetailWindows);

}  // namespace

DetailWindowsState& DetailWindows()
{
    return Current;
}

void ResetDetailWindows()
{
    // Factories are left as set; only the windows, the counter and the current event's row are
    // forgotten.
    Current = DetailWindowsState();
}

void SetCommentBoxFactory(DetailWindowFactory factory)
{
    commentFactory = std::move(factory);
}

void SetMapBoxFactory(DetailWindowFactory factory)
{
    mapFactory = std::move(factory);
}

void ShowCommentBox(bool editable)
{
    const DispatchState& event = Dispatch();
    // Without a current translation file there is no object to show comments for.
    if (event.CurrentTranslationFile.isEmpty())
        return;
    ForgetClosedWindows();
    const std::shared_ptr<cAlarm> alarm = event.CurrentAlarm.lock();
    // A live alarm names its object as translation file "/" ID code; without one, the current
    // comment key is used as the object.
    const QString pointer = alarm ? alarm->m_TranslationFile + "/" + alarm->m_IdCode : event.CurrentCommentKey;
    const auto found = std::find_if(Current.OpenCommentWindows.begin(), Current.OpenCommentWindows.end(),
                                    [&](const DetailWindowsState::CommentWindow& open) {
                                        return Same(open.m_TranslationPointer, pointer) &&
                                               Same(open.m_MapName, event.CurrentMapName) &&
                                               (!Config().ViewTypeCodeInfo || open.m_TypeCode == event.CurrentTypeCode);
                                    });
    // Set before the lookup result is used, so bringing back an open window also changes whether
    // comments can be edited.
    Current.CommentsEditable = editable;
    if (found != Current.OpenCommentWindows.end()) {
        Restore(found->window);
        return;
    }
    // The factory gets the number the window will be filed under; the counter moves on only when a
    // window was really made.
    QWidget* window = commentFactory ? commentFactory(Current.DetailWindowCounter) : nullptr;
    if (!window)
        return;
    // The new entry records the current comment key, type code and map name of the event.
    Current.OpenCommentWindows.push_back(
        {Current.DetailWindowCounter, event.CurrentCommentKey, event.CurrentTypeCode, event.CurrentMapName, window});
    ++Current.DetailWindowCounter;
}

void ShowMapBox()
{
    const DispatchState& event = Dispatch();
    // No map name, no map window.
    if (event.CurrentMapName.isEmpty())
        return;
    ForgetClosedWindows();
    // The map is identified by translation file and map name: "A" and "B" give "A\B".
    const QString complete = event.CurrentTranslationFile + "\\" + event.CurrentMapName;
    const auto found = std::find_if(Current.OpenMapWindows.begin(), Current.OpenMapWindows.end(),
                                    [&](const auto& open) { return Same(open.m_CompleteMapName, complete); });
    QWidget* window = nullptr;
    if (found != Current.OpenMapWindows.end()) {
        window = found->window;
        Restore(window);
    } else {
        window = mapFactory ? mapFactory(Current.DetailWindowCounter) : nullptr;
        if (!window)
            return;
        Current.OpenMapWindows.push_back({Current.DetailWindowCounter, complete, window});
            ++Current.DetailWindowCounter;
    }
    // Above every window once, without staying there.
    window->raise();
    window->activateWindow();
}

// Both lists are searched, since one counter numbers both kinds and the index alone does not say
// which kind closed.
void RemoveDetailWindow(qint32 index)
{
    std::erase_if(Current.OpenCommentWindows, [index](const auto& entry) { return entry.m_Index == index; });
    std::erase_if(Current.OpenMapWindows, [index](const auto& entry) { return entry.m_Index == index; });
}

bool CommentWindowsOpen()
{
    // Deleted windows are dropped first, so a window destroyed without RemoveDetailWindow does not
    // count as open.
    ForgetClosedWindows();
    return !Current.OpenCommentWindows.empty();
}
