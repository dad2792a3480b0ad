#pragma once

#include "platform/DateValue.h"

#include <QString>
#include <QWidget>
#include <memory>

class CommentLog;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class cAlarm;

// The comment window of one event or ID code: the object's information texts and comment
// log, the event's small comment, and ending, sending, mapping and printing from there. It
// takes everything from the current event (DispatchState) while it loads.
class CommentBox : public QWidget {
    Q_OBJECT
public:
    explicit CommentBox(QWidget* parent = nullptr);
    ~CommentBox() override;

    QString m_TranslationPointer;
    QString m_TypeCode;
    QString m_MapName;
    bool m_LoadedLocationFromRegistry = false;
    qint32 m_Index = 0;
    std::weak_ptr<const cAlarm> m_Alarm;
    // 0 the unacknowledged list, 1 the acknowledged one, -1 none.
    int m_ListObject = -1;
    QString m_ListItem;
    DateValue m_CommentFileTimeStamp;
    QString m_CommentFileName;

    // The comment log as the file holds it: lines ending in CR LF.
    QString CommentText() const;
    bool CommentChanged() const { return m_commentChanged; }

    void Command_Save_Click();
    void Command_Cancel_Click();
    void Command_EndAlarm_Click();
    void Command_Send_Click();
    void Command_Map_Click();
    void Command_PrintInfo_Click();
    void Command_PrintLog_Click();

    QPlainTextEdit* Text_Information;
    QPlainTextEdit* Text_TypeCodeInfo;
    QPlainTextEdit* Text_Comments;
    QLineEdit* Text_SmallComment;
    QLabel* Label_Information;
    QLabel* Label_TypeCodeInfo;
    QLabel* Label_Comments;
    QLabel* Label_SmallComment;
    QLabel* Label_SendToCorvane;
    QComboBox* Combo_Receivers;
    QPushButton* Command_Send;
    QPushButton* Command_Cancel;
    QPushButton* Command_Save;
    QPushButton* Command_PrintInfo;
    QPushButton* Command_PrintLog;
    QPushButton* Command_Map;
    QPushButton* Command_EndAlarm;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void Text_SmallComment_Change();
    // Writes a changed log; false when the window is to stay open.
    bool WriteChangedLog(bool checkConflict);
    static void SetBoxText(QPlainTextEdit* box, const QString& text);
    static QString BoxText(const QPlainTextEdit* box);

    std::unique_ptr<CommentLog> m_log;
    bool m_loading = false;
    bool m_commentChanged = false;
    bool m_activated = false;
};
