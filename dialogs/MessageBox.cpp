#include "dialogs/MessageBox.h"

#include "core/calls/MainWindowCalls.h"
#include "core/settings/StationReset.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/BoldCaptions.h"
#include "platform/Wait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int MinimumWidth = 200;
// Beside the text's own width, as the window always had.
constexpr int TextMargin = 4;
constexpr int MaxTextWidth = 720;
constexpr int PictureAndMargins = 100;
constexpr int IconMask = 0x70;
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
    Picture_Critical = Picture("Picture_Critical", QStyle::SP_MessageBoxCritical, iconSize);
    Picture_Question = Picture("Picture_Question", QStyle::SP_MessageBoxQuestion, iconSize);
    Picture_Exclamation = Picture("Picture_Exclamation", QStyle::SP_MessageBoxWarning, iconSize);
    Picture_Information = Picture("Picture_Information", QStyle::SP_MessageBoxInformation, iconSize);
    // The icon bits hold one value, not flags: a warning (48) is no question (32).
    const int icon = style & IconMask;
    Picture_Critical->setVisible(icon == MsgBox::Critical);
    Picture_Question->setVisible(icon == MsgBox::Question);
    Picture_Exclamation->setVisible(icon == MsgBox::Exclamation);
    Picture_Information->setVisible(icon == MsgBox::Information);
    Text_MsgBox = new QLabel(this);
    Text_MsgBox->setObjectName("Text_MsgBox");
    Text_MsgBox->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    FitText();

    const bool yesNo = IsYesNo(style);
    Command_OkYes = new QPushButton(GetText(yesNo ? 1056 : 1058), this);
    Command_OkYes->setObjectName("Command_OkYes");
    Command_No = new QPushButton(GetText(1057), this);
    Command_No->setObjectName("Command_No");
    Command_No->setVisible(yesNo);
    Command_OkYes->setDefault(true);

    auto* top = new QHBoxLayout;
    for (QLabel* picture : {Picture_Critical, Picture_Question, Picture_Exclamation, Picture_Information})
        top->addWidget(picture, 0, Qt::AlignTop);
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

QLabel* MessageBox::Picture(const char* name, QStyle::StandardPixmap pixmap, int size)
{
    auto* picture = new QLabel(this);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setPixmap(style_()->standardIcon(pixmap).pixmap(size));
    return picture;
}

void MessageBox::FitText()
{
    // As wide as its longest line, so the whole text shows; a line wider than the screen
    // allows is wrapped instead of running off the window's edge.
    const QFontMetrics metrics(Text_MsgBox->font());
    int widest = 0;
    for (const QString& line : Text_MsgBox->text().split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line) + TextMargin);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A window is given at most two thirds of the screen; the picture and margins take the rest.
    const int room = screen != nullptr ? screen->availableGeometry().width() * 2 / 3 - PictureAndMargins : MaxTextWidth;
    const int most = std::max(std::min(room, MaxTextWidth), MinimumWidth);
    Text_MsgBox->setWordWrap(widest > most);
    Text_MsgBox->setFixedWidth(std::min(widest, most));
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
