#pragma once

#include "core/calls/MainWindowCalls.h"

// What the logic meets while no main window is built (early start-up, tools without a window):
// nothing is shown, every list is empty, a message box gives its preselected answer, and
// nothing can be closed, so EndProgram and CloseStation have nothing to do.
class NoMainWindow final : public MainWindowCalls {
public:
    void BeginEventListFill() override {}
    void ScrollEventListsToEnd() override {}
    void RenumberEventLists() override {}
    void EndEventListFill() override {}
    void SetStartupProgress(int) override {}
    int ShowMessage(const QString&, int style) override { return PreselectedAnswer(style); }
    void EndProgram() override {}
    void CloseStation() override {}
    bool TabAutomatic() const override { return false; }
    int CurrentTab() const override { return 0; }
    void SetCurrentTab(int) override {}
    void ListView_Unacked_ItemClick(const QString&) override {}
    int WindowState() const override { return 0; }
    void SetWindowState(int) override {}
    void ShowAndFocus() override {}
    void SetTopMost(Form, bool) override {}
    void ShowCommentBox(bool) override {}
    void ShowMapBox() override {}
    void ShowAlarmPicture() override {}
    void SetAlarmPictureCaption(const QString&) override {}
    void Beep() override {}
    void CalcToolBar() override {}
    bool DebugIgnoreResponse() const override { return false; }
    QString DebugMessageText() const override { return QString(); }
    QString DebugPortText() const override { return QString(); }
    void ApplyConfigView() override {}
    bool CommentWindowsOpen() const override { return false; }
    void ReloadTranslations() override {}
    void UpdateWindowTitle() override {}
    void RedrawEventList(AlarmList) override {}
    void PrintEventList(AlarmList, const DateValue&, const DateValue&) override {}
    void PrintSelectedEventRows(AlarmList, const QString&) override {}
    void BuildTranslationTree(const QStringList&) override {}
    QString ClearTranslationTree() override { return QString(); }
    QString SelectedTranslationNodeText() const override { return QString(); }
    bool SelectTranslationNode(const QString&, bool) override { return false; }
    void ApplyUserLevelRights() override {}
    void Menu_File_Login_Click() override {}
};
