#pragma once

#include "core/calls/AlarmList.h"
#include "platform/DateValue.h"

#include <QString>
#include <QStringList>

// The platform's message-box styles and answers.
namespace MsgBox {
constexpr int OkOnly = 0;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int DefaultButton2 = 256;
constexpr int Ok = 1;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace MsgBox

// The calls through which the station's logic reaches the main window, its lists and its
// dialogs. The logic includes no widget header; the main window implements this, tests name
// a recording fake, and NoMainWindow answers while no window is built. Every call is pure, so
// a window that leaves one out does not compile.
class MainWindowCalls {
public:
    virtual ~MainWindowCalls() = default;

    // Before the event lists are refilled: remember whether each is visible, hide both,
    // remove all their rows.
    virtual void BeginEventListFill() = 0;
    // In each event list that has rows: the last row scrolled into view, the first unselected.
    virtual void ScrollEventListsToEnd() = 0;
    virtual void RenumberEventLists() = 0;
    // After refilling: each event list visible again as it was, the main window repainted.
    virtual void EndEventListFill() = 0;

    // The start-up progress window's bar (0 to 100), repainted.
    virtual void SetStartupProgress(int value) = 0;

    // A modal message box; returns the answer (MsgBox::Yes, ::No, ::Ok). Without a window
    // the preselected answer: No for Yes/No boxes, else OK.
    virtual int ShowMessage(const QString& text, int style) = 0;

    // Unloads the main window and ends the program, asking nothing and saving nothing: the
    // program's own close after a failed start.
    virtual void EndProgram() = 0;
    // Closes the station for a reason of its own (a client that gives up its link or whose
    // server shuts down): nobody is asked, but the stop reason is logged and the orderly
    // shutdown saves what a close saves.
    virtual void CloseStation() = 0;

    // The windows that SetTopMost can raise.
    enum class Form { MainBox, AlarmPicture };

    // Whether the menu entry that switches to the alarm tab for new alarms is checked.
    virtual bool TabAutomatic() const = 0;
    // The tab the main window shows; tab 0 holds the unacknowledged alarms.
    virtual int CurrentTab() const = 0;
    virtual void SetCurrentTab(int tab) = 0;
    // Shows the details of a row's event as a click on the row does; key is the row's key.
    virtual void ListView_Unacked_ItemClick(const QString& key) = 0;
    // The main window's state: 0 normal, 1 minimised.
    virtual int WindowState() const = 0;
    virtual void SetWindowState(int state) = 0;
    // Shows the main window and gives it the focus.
    virtual void ShowAndFocus() = 0;
    virtual void SetTopMost(Form form, bool topMost) = 0;
    // The comment and map windows of the current event (DispatchState).
    virtual void ShowCommentBox(bool editable) = 0;
    virtual void ShowMapBox() = 0;
    // The picture window of new alarms, shown without blocking; an open one is not reloaded.
    virtual void ShowAlarmPicture() = 0;
    virtual void SetAlarmPictureCaption(const QString& caption) = 0;
    // The platform's beep, once.
    virtual void Beep() = 0;
    // Recalculates the toolbar and menu states (the sound-stop button among them).
    virtual void CalcToolBar() = 0;

    // The debug console: whether its ignore-response check box is ticked and visible, the
    // text of its message box and the chosen port's text ("n/name/description").
    virtual bool DebugIgnoreResponse() const = 0;
    virtual QString DebugMessageText() const = 0;
    virtual QString DebugPortText() const = 0;

    // The view values of Config() onto the controls, once at start-up: toolbar, check marks,
    // colours, fonts, list options, tree style, the ID-code popup captions (ServiceIntervalCaptions);
    // then the status-bar heights measured with those fonts (StatusBarHeight), and the "show
    // last alarm" command run once when AlwaysShowLastAlarm is on.
    virtual void ApplyConfigView() = 0;
    // Whether any comment window is open.
    virtual bool CommentWindowsOpen() const = 0;

    // The timers' calls.
    // Reloads every translation file and sends the translations to the connected clients.
    virtual void ReloadTranslations() = 0;
    virtual void UpdateWindowTitle() = 0;
    virtual void RedrawEventList(AlarmList list) = 0;
    // Prints an event list on the page printer under the caption of its tab: every row whose
    // event lies within from..to (both included).
    virtual void PrintEventList(AlarmList list, const DateValue& from, const DateValue& to) = 0;
    // Prints the selected rows of an event list under a title, without a period.
    virtual void PrintSelectedEventRows(AlarmList list, const QString& title) = 0;

    // A client's port tree from the server. Node strings: a root's text; one backslash and
    // the text of a child of the last root; two and the text of a child of that child.
    virtual void BuildTranslationTree(const QStringList& nodes) = 0;
    // Removes every node and empties the ID-code list; returns the selected node's full path
    // (texts joined by backslashes), empty when none was selected.
    virtual QString ClearTranslationTree() = 0;
    // The selected node's own text; empty when none is selected.
    virtual QString SelectedTranslationNodeText() const = 0;
    // Selects the first node whose full path (byPath) or own text is text and shows its
    // translation as a click does; false when there is none.
    virtual bool SelectTranslationNode(const QString& text, bool byPath) = 0;
    // Menus and buttons for the login state of a client (UserLevel).
    virtual void ApplyUserLevelRights() = 0;
    // Opens the login window, not modal.
    virtual void Menu_File_Login_Click() = 0;
};

// The answer a message box gives when nobody can answer it: No for Yes/No boxes, else OK.
int PreselectedAnswer(int style);

// The current implementation; NoMainWindow until SetMainWindow names another.
MainWindowCalls& MainWindow();
// nullptr restores NoMainWindow. The caller keeps ownership.
void SetMainWindow(MainWindowCalls* window);
