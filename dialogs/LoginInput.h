#pragma once

#include <QChar>
#include <QString>

// What the login window does with each key in its password box. The password is collected
// here and never stands in the box, which shows one "*" per collected character.
class LoginInput {
public:
    enum class Key { Typed, Dropped, FocusOk };

    Key PasswordKey(QChar key);
    void SetUserName(const QString& name) { m_userName = name; }

    const QString& UserName() const { return m_userName; }
    const QString& Password() const { return m_password; }
    // What the password box shows.
    QString Stars() const { return QString(m_password.size(), u'*'); }
    bool OkEnabled() const { return !m_userName.isEmpty() && !m_password.isEmpty(); }
    void Forget() { m_password.fill(u'\0'); m_password.clear(); }

private:
    QString m_userName;
    QString m_password;
};
