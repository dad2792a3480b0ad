#include "dialogs/MessageBox.h"

#include "core/calls/MainWindowCalls.h"
#include "core/settings/StationReset.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/BoldCaptions.h"
#include "platform/Wait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int MinimumWidth = 200;
// The window icon and the close, minimise and maximise buttons beside a title.
constexpr int TitleBarButtonsWidth = 160;
// An open question and how many callers wait on it; its window lives until the last has its answer.
struct OpenQuestion {
    QPointer<MessageBox> box;
    QString text;
    bool yesNo = false;
    int waiting = 0;
};
// Oldest first; a question asked while others wait is on top of them.
std::vector<std::shared_ptr<OpenQuestion>> openQuestions;

const StateResetRegistration resetOpenQuestions([] {
    for (const auto& open : openQuestions) {
        if (open->box)
            open->box->deleteLater();
    }
    openQuestions.clear();
});

bool IsYesNo(int style)
{
    return (style & 7) == MsgBox::YesNo;
}

}  // namespace

MessageBox::MessageBox(const QString& text, int style, QWidget* parent) : QDialog(parent)
{
    setObjectName("MessageBox");
    setWindowTitle(GetText(100));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // 3000 twips, or wider so that the title bar shows the whole title beside its buttons.
    setMinimumWidth(std::max(MinimumWidth, fontMetrics().horizontalAdvance(windowTitle()) + TitleBarButtonsWidth));

    const int iconSize = 32;
    Picture_Question = new QLabel(this);
    Picture_Question->setObjectName("Picture_Question");
    Picture_Question->setPixmap(style_()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(iconSize));
    Picture_Question->setVisible((style & MsgBox::Question) != 0);
    Picture_Information = new QLabel(this);
    Picture_Information->setObjectName("Picture_Information");
    Picture_Information->setPixmap(style_()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(iconSize));
    Picture_Information->setVisible((style & MsgBox::Information) != 0 && (style & MsgBox::Question) == 0);
    Text_MsgBox = new QLabel(text, this);
    Text_MsgBox->setObjectName("Text_MsgBox");

    const bool yesNo = IsYesNo(style);
    Command_OkYes = new QPushButton(GetText(yesNo ? 1056 : 1058), this);
    Command_OkYes->setObjectName("Command_OkYes");
    Command_No = new QPushButton(GetText(1057), this);
    Command_No->setObjectName("Command_No");
    Command_No->setVisible(yesNo);
    Command_OkYes->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(Picture_Question);
    top->addWidget(Picture_Information);
    top->addWidget(Text_MsgBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command_OkYes);
    buttons->addWidget(Command_No);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(Command_OkYes, &QPushButton::clicked, this, &MessageBox::Command_OkYes_Click);
    connect(Command_No, &QPushButton::clicked, this, &MessageBox::Command_No_Click);
    Timer_Unload = new QTimer(this);
    Timer_Unload->setInterval(TickMs);
    connect(Timer_Unload, &QTimer::timeout, this, &MessageBox::Timer_Unload_Timer);
    Timer_Unload->start();
}

QStyle* MessageBox::style_() const
{
    return QApplication::style();
}

bool MessageBox::NoOffered() const
{
    return !Command_No->isHidden();
}

void MessageBox::Timer_Unload_Timer()
{
    m_Delay -= TickMs;
    if (m_Delay < BlinkBelowMs)
        SetButtonsBold(!m_bold);
    if (m_Delay <= 0)
        Answer(NoOffered() ? MsgBox::No : MsgBox::Ok);
}

void MessageBox::Command_OkYes_Click()
{
    Answer(NoOffered() ? MsgBox::Yes : MsgBox::Ok);
}

void MessageBox::Command_No_Click()
{
    Answer(MsgBox::No);
}

void MessageBox::closeEvent(QCloseEvent* event)
{
    // A close through the frame answers as the count-down would.
    if (m_result == -1)
        m_result = NoOffered() ? MsgBox::No : MsgBox::Ok;
    Timer_Unload->stop();
    QDialog::closeEvent(event);
}

void MessageBox::Answer(int result)
{
    if (m_result != -1)
        return;
    m_result = result;
    Timer_Unload->stop();
    close();
}

void MessageBox::SetButtonsBold(bool bold)
{
    m_bold = bold;
    SetCaptionsBold({Command_OkYes, Command_No}, bold);
}

MessageBox* MessageBox::Current()
{
    for (auto open = openQuestions.rbegin(); open != openQuestions.rend(); ++open) {
        if ((*open)->box && (*open)->box->Result() == -1)
            return (*open)->box.data();
    }
    return nullptr;
}

int MessageBox::AskUser(const QString& text, int style)
{
    // Only the very same question may share a window: another's answer is never taken for this one.
    std::shared_ptr<OpenQuestion> question;
    for (const auto& open : openQuestions) {
        if (open->box && open->box->Result() == -1 && open->text == text && open->yesNo == IsYesNo(style))
            question = open;
    }
    if (!question) {
        question = std::make_shared<OpenQuestion>();
        question->text = text;
        question->yesNo = IsYesNo(style);
        question->box = new MessageBox(text, style);
        question->box->setAttribute(Qt::WA_DeleteOnClose, false);
        question->box->setWindowModality(Qt::ApplicationModal);
        openQuestions.push_back(question);
        question->box->show();
        question->box->raise();
    }
    ++question->waiting;
    Wait::Until([&] { return !question->box || question->box->Result() != -1; }, -1);
    const int result = question->box ? question->box->Result() : PreselectedAnswer(style);
    if (--question->waiting == 0) {
        std::erase(openQuestions, question);
        if (question->box)
            question->box->deleteLater();
    }
    return result;
}
