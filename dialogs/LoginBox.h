#pragma once

#include "dialogs/LoginInput.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// A client's login: user name and password, sent to the server as one LOGIN frame. The
// answer is handled whenever it comes; the window does not wait for it.
class LoginBox : public QDialog {
    Q_OBJECT
public:
    explicit LoginBox(QWidget* parent = nullptr);
    ~LoginBox() override;

    void Command_Ok_Click();
    void Command_Cancel_Click();

    QLabel* Label[2];
    QLineEdit* Text_UserName;
    QLineEdit* Text_Password;
    QPushButton* Command_Ok;
    QPushButton* Command_Cancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowPassword();

    LoginInput m_input;
};
