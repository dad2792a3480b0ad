/*
 * Applies one password key. Backspace drops the last character (nothing happens when the password
 * is empty). Enter asks for focus on OK only once both fields are filled, and any other character
 * is appended.
 */
#include "dialogs/LoginInput.h"

namespace {
constexpr char16_t Backspace = 8;
constexpr char16_t Enter = 13;
}  // namespace

LoginInput::Key LoginInput::PasswordKey(QChar key)
{
    if (key == Backspace) {
        if (!m_password.isEmpty())
            m_password.chop(1);
        return Key::Typed;
    }
    if (key == Enter)
        return OkEnabled() ? Key::FocusOk : Key::Dropped;
    m_password += key;
    return Key::Typed;
}
