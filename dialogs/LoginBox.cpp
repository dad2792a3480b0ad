/*
 * The client's login dialog. The user name is typed normally, while the password is taken key by
 * key through an event filter into LoginInput, and the box only ever shows stars. OK sends one
 * LOGIN frame with the user name and password packed as short strings and then wipes the password.
 * Cancel, Escape and destruction wipe it too.
 */
#include "dialogs/LoginBox.h"

#include "core/calls/StationLinkCalls.h"
#include "core/text/LanguageTexts.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/StationLinkCommand.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

LoginBox::LoginBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("LoginBox");
    setWindowTitle(GetText(1087));
    Label[0] = new QLabel(GetText(1088) + u':', this);
    Label[1] = new QLabel(GetText(1089) + u':', this);
    Text_UserName = new QLineEdit(this);
    Text_UserName->setObjectName("Text_UserName");
    Text_Password = new QLineEdit(this);
    Text_Password->setObjectName("Text_Password");
    // Only typed keys reach the password; nothing can be pasted or dropped into the box.
    Text_Password->setContextMenuPolicy(Qt::NoContextMenu);
    Text_Password->setAcceptDrops(false);
    Command_Ok = new QPushButton(GetText(1058), this);
    Command_Ok->setObjectName("Command_Ok");
    Command_Ok->setEnabled(false);
    Command_Ok->setAutoDefault(false);
    Command_Cancel = new QPushButton(GetText(1400), this);
    Command_Cancel->setObjectName("Command_Cancel");
    Command_Cancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label[0], 0, 0);
    grid->addWidget(Text_UserName, 0, 1);
    grid->addWidget(Label[1], 1, 0);
    grid->addWidget(Text_Password, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command_Ok);
    buttons->addWidget(Command_Cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    Text_UserName->installEventFilter(this);
    Text_Password->installEventFilter(this);
    connect(Text_UserName, &QLineEdit::textChanged, this, [this](const QString& name) {
        m_input.SetUserName(name);
        Command_Ok->setEnabled(m_input.OkEnabled());
    });
    // Any change that reaches the box without passing the filter is overwritten by the stars at
    // once.
    connect(Text_Password, &QLineEdit::textChanged, this, [this] { ShowPassword(); });
    connect(Command_Ok, &QPushButton::clicked, this, &LoginBox::Command_Ok_Click);
    connect(Command_Cancel, &QPushButton::clicked, this, &LoginBox::Command_Cancel_Click);
}

LoginBox::~LoginBox()
{
    // Wipes the password of a dialog that is destroyed without OK or cancel.
    m_input.Forget();
}

bool LoginBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in the user name only moves focus to the password box.
    if (watched == Text_UserName && enter) {
        Text_Password->setFocus();
        return true;
    }
    if (watched != Text_Password)
        return QDialog::eventFilter(watched, event);
    // Escape is left unfiltered so the dialog's keyPressEvent can handle it.
    if (key->key() == Qt::Key_Escape)
        return false;
    // Tab and Backtab keep their usual focus moves.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return QDialog::eventFilter(watched, event);
    // Printable keys add the first character of their text. The paste shortcut and every other
    // key, such as arrows or Delete, are swallowed.
    QChar typed;
    if (enter)
        typed = QChar(13);
    else if (key->key() == Qt::Key_Backspace)
        typed = QChar(8);
    else if (!key->text().isEmpty() && key->text().at(0).isPrint() && !key->matches(QKeySequence::Paste))
        typed = key->text().at(0);
    else
        return true;
    // Enter with both fields filled moves focus to OK rather than sending, and Backspace drops the
    // last collected character.
    if (m_input.PasswordKey(typed) == LoginInput::Key::FocusOk)
        Command_Ok->setFocus();
    ShowPassword();
    return true;
}

void LoginBox::ShowPassword()
{
    // Blocked so that writing the stars does not come back into this method through textChanged.
    const QSignalBlocker blocker(Text_Password);
    Text_Password->setText(m_input.Stars());
    Command_Ok->setEnabled(m_input.OkEnabled());
}

void LoginBox::Command_Ok_Click()
{
    // Checked again because the click slot is also called directly, for example from Escape.
    if (m_input.OkEnabled())
        StationLink().SendToServer(CodeOf(StationLinkCommand::LOGIN),
                                   PackShortString(m_input.UserName()) + PackShortString(m_input.Password()));
    // The password is wiped whether or not anything was sent.
    m_input.Forget();
    done(Accepted);
}

void LoginBox::Command_Cancel_Click()
{
    m_input.Forget();
    done(Rejected);
}

void LoginBox::keyPressEvent(QKeyEvent* event)
{
    // Escape presses OK, the window's cancel button, while it is enabled.
    if (event->key() == Qt::Key_Escape) {
        if (Command_Ok->isEnabled())
            Command_Ok_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
