#pragma once

#include "core/calls/MainWindowCalls.h"
#include "core/events/cAlarm.h"
#include "RecordingEventObserver.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Records the calls into the main window and what the event owner tells its lists in order,
// one line of text each (ToldLine for the events), and answers message boxes from a script
// (else with their preselected button). Installs itself for its lifetime.
class FakeMainWindow : public MainWindowCalls, public EventObserver {
public:
    // The window is installed before the store subscription, and the destructor undoes both in
    // reverse order: the store drops this observer before the main-window pointer is cleared.
    FakeMainWindow()
    {
        SetMainWindow(this);
        StoredEvents().Subscribe(this);
    }
    ~FakeMainWindow() override
    {
        StoredEvents().Unsubscribe(this);
        SetMainWindow(nullptr);
    }

    QStringList calls;
    // Every event added to the store, in order.
    std::vector<std::shared_ptr<const cAlarm>> shown;

    // Every kind of change adds a line to calls, but only Added changes are kept in shown, so
    // removals and updates never shrink it.
    void EventsChanged(const EventChange& change) override
    {
        calls << ToldLine(change);
        if (change.kind == EventChange::Kind::Added)
            shown.push_back(change.alarm);
    }
    // Answers for the next message boxes, first first.
    QList<int> answers;

    void BeginEventListFill() override { calls << QStringLiteral("BeginEventListFill"); }
    void ScrollEventListsToEnd() override { calls << QStringLiteral("ScrollEventListsToEnd"); }
    void RenumberEventLists() override { calls << QStringLiteral("RenumberEventLists"); }
    void EndEventListFill() override { calls << QStringLiteral("EndEventListFill"); }
    void SetStartupProgress(int value) override { calls << QStringLiteral("SetStartupProgress %1").arg(value); }
    int ShowMessage(const QString& text, int style) override
    {
        calls << QStringLiteral("ShowMessage %1: %2").arg(style).arg(text);
        // Queued answers are used once each, oldest first, whatever the style asks for; once the
        // queue is empty, each box gets PreselectedAnswer for its style.
        return answers.isEmpty() ? PreselectedAnswer(style) : answers.takeFirst();
    }
    void EndProgram() override { calls << QStringLiteral("EndProgram"); }
    void CloseStation() override { calls << QStringLiteral("CloseStation"); }

    // What the window reports when asked.
    bool tabAutomatic = false;
    int currentTab = 0;
    int windowState = 0;

    bool TabAutomatic() const override { return tabAutomatic; }
    int CurrentTab() const override { return currentTab; }
    void SetCurrentTab(int tab) override
    {
        calls << QStringLiteral("SetCurrentTab %1").arg(tab);
        // The tab is stored after it is recorded, so CurrentTab returns the new tab from then on.
        currentTab = tab;
    }
    void ListView_Unacked_ItemClick(const QString& key) override
    {
        calls << QStringLiteral("ListView_Unacked_ItemClick %1").arg(key);
    }
    int WindowState() const override { return windowState; }
    void SetWindowState(int state) override
    {
        calls << QStringLiteral("SetWindowState %1").arg(state);
        windowState = state;
    }
    void ShowAndFocus() override { calls << QStringLiteral("ShowAndFocus"); }
    void SetTopMost(Form form, bool topMost) override
    {
        // Booleans are written as -1 and 0, as in ShowCommentBox. Any form other than MainBox is
        // written as AlarmPicture.
        calls << QStringLiteral("SetTopMost %1 %2")
                     .arg(form == Form::MainBox ? "MainBox" : "AlarmPicture")
                     .arg(topMost ? -1 : 0);
    }
    void ShowCommentBox(bool editable) override
    {
        calls << QStringLiteral("ShowCommentBox %1").arg(editable ? -1 : 0);
    }
    void ShowMapBox() override { calls << QStringLiteral("ShowMapBox"); }
    void ShowAlarmPicture() override { calls << QStringLiteral("ShowAlarmPicture"); }
    void SetAlarmPictureCaption(const QString& caption) override
    {
        calls << QStringLiteral("SetAlarmPictureCaption %1").arg(caption);
    }
    void Beep() override { calls << QStringLiteral("Beep"); }
    void CalcToolBar() override { calls << QStringLiteral("CalcToolBar"); }
    bool debugIgnoreResponse = false;
    QString debugMessageText;
    QString debugPortText;
    // These three debug values are only returned as set and leave no line in calls.
    bool DebugIgnoreResponse() const override { return debugIgnoreResponse; }
    QString DebugMessageText() const override { return debugMessageText; }
    QString DebugPortText() const override { return debugPortText; }
    void ApplyConfigView() override { calls << QStringLiteral("ApplyConfigView"); }

    bool commentWindowsOpen = false;

    bool CommentWindowsOpen() const override { return commentWindowsOpen; }

    // Runs after the reload is recorded, so a test can reload what the station would.
    std::function<void()> onReloadTranslations;
    void ReloadTranslations() override
    {
        calls << QStringLiteral("ReloadTranslations");
        // The callback is optional; with none set, only the line is recorded.
        if (onReloadTranslations)
            onReloadTranslations();
    }
    void UpdateWindowTitle() override { calls << QStringLiteral("UpdateWindowTitle"); }
    void RedrawEventList(AlarmList list) override { calls << QStringLiteral("RedrawEventList %1").arg(int(list)); }
    void PrintEventList(AlarmList list, const DateValue& from, const DateValue& to) override
    {
        // The list is written as its integer value and both dates in ISO form, for example
        // "PrintEventList 1 2024-03-05T00:00:00 2024-03-05T12:00:00".
        calls << QStringLiteral("PrintEventList %1 %2 %3")
                     .arg(int(list))
                     .arg(from.ToDateTime().toString(Qt::ISODate), to.ToDateTime().toString(Qt::ISODate));
    }

    void PrintSelectedEventRows(AlarmList list, const QString& title) override
    {
        calls << QStringLiteral("PrintSelectedEventRows %1 %2").arg(int(list)).arg(title);
    }

    // The client's port tree: the node strings built last and the selection they give.
    QStringList treeNodes;
    QString selectedNodePath;
    QString selectedNodeText;
    void BuildTranslationTree(const QStringList& nodes) override
    {
        calls << QStringLiteral("BuildTranslationTree ") + nodes.join(u'|');
        // Replaces the node strings but leaves selectedNodePath and selectedNodeText alone.
        treeNodes = nodes;
    }
    QString ClearTranslationTree() override
    {
        calls << QStringLiteral("ClearTranslationTree");
        treeNodes.clear();
        // The path is taken before clearing, so the first clear returns the test's selection, and
        // a second clear with nothing set in between returns an empty string.
        const QString path = selectedNodePath;
        selectedNodePath.clear();
        selectedNodeText.clear();
        return path;
    }
    QString SelectedTranslationNodeText() const override { return selectedNodeText; }
    bool SelectTranslationNode(const QString& text, bool byPath) override
    {
        calls << QStringLiteral("SelectTranslationNode %1 byPath=%2").arg(text).arg(byPath);
        // Success depends only on whether any nodes were built; the text and byPath are only
        // recorded and never change the selection fields.
        return !treeNodes.isEmpty();
    }
    void ApplyUserLevelRights() override { calls << QStringLiteral("ApplyUserLevelRights"); }
    void Menu_File_Login_Click() override { calls << QStringLiteral("Menu_File_Login_Click"); }

    // The recorded calls that begin with prefix.
    QStringList CallsStartingWith(const QString& prefix) const
    {
        QStringList found;
        // Keeps the recorded order, so a test can compare the matching calls as a sequence.
        for (const QString& call : calls) {
            if (call.startsWith(prefix))
                found << call;
        }
        return found;
    }
};
