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

namespace {

QPointer<MessageBox> openBox;
// The answer outlives its window, for a caller that waited on the same window.
int lastAnswer = MsgBox::Ok;

const StateResetRegistration messageBoxRegistration([] {
    delete openBox.data();
    lastAnswer = MsgBox::Ok;
});

}  // namespace

MessageBox::MessageBox(const QString& text, int style, QWidget* parent) : QDialog(parent)
{
    setObjectName("MessageBox");
    setWindowTitle(GetText(100));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setMinimumWidth(200);  // 3000 twips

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

    const bool yesNo = (style & 7) == MsgBox::YesNo;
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
        m_result = lastAnswer = NoOffered() ? MsgBox::No : MsgBox::Ok;
    Timer_Unload->stop();
    QDialog::closeEvent(event);
}

void MessageBox::Answer(int result)
{
    if (m_result != -1)
        return;
    m_result = result;
    lastAnswer = result;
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
    return openBox.data();
}

int MessageBox::AskUser(const QString& text, int style)
{
    QPointer<MessageBox> box = openBox;
    if (!box) {
        box = new MessageBox(text, style);
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        openBox = box;
        box->show();
        box->raise();
    }
    int result = -1;
    Wait::Until([&] {
        result = box ? box->Result() : lastAnswer;
        return result != -1;
    }, -1);
    if (box && openBox == box) {
        openBox = nullptr;
        box->deleteLater();
    }
    return result;
}
