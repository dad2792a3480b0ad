#pragma once

#include <QDialog>
#include <QString>
#include <QStyle>

class QLabel;
class QPushButton;
class QTimer;

// The station's own question window: one at a time, on top, and it answers by itself
// after 10 seconds (No where No is offered, else OK) so that an unattended station goes on.
class MessageBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int TickMs = 500;
    static constexpr int AnswerAfterMs = 10000;
    static constexpr int BlinkBelowMs = 5000;

    MessageBox(const QString& text, int style, QWidget* parent = nullptr);

    // Shows the question, modal, and waits, events running, for its answer (MsgBox::Yes, ::No
    // or ::Ok). A question asked while the very same one (text and buttons) is open shares its
    // window and answer; any other gets a window of its own on top.
    static int AskUser(const QString& text, int style);
    // The topmost window still waiting for its answer, if any.
    static MessageBox* Current();

    int Result() const { return m_result; }
    bool NoOffered() const;
    bool Blinking() const { return m_bold; }

    // One tick of the count-down; public so that a test need not wait for the clock.
    void Timer_Unload_Timer();
    void Command_OkYes_Click();
    void Command_No_Click();

    // One picture per kind of box (error, question, warning, notice), in one place.
    QLabel* Picture_Critical;
    QLabel* Picture_Question;
    QLabel* Picture_Exclamation;
    QLabel* Picture_Information;
    QLabel* Text_MsgBox;
    QPushButton* Command_OkYes;
    QPushButton* Command_No;
    QTimer* Timer_Unload;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Answer(int result);
    void SetButtonsBold(bool bold);
    QStyle* style_() const;
    QLabel* Picture(const char* name, QStyle::StandardPixmap pixmap, int size);
    void FitText();

    int m_Delay = AnswerAfterMs;
    int m_result = -1;
    bool m_bold = false;
};
