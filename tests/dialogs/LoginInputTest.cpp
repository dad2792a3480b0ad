// The login window's password collection, key by key.
#include "dialogs/LoginInput.h"

#include <gtest/gtest.h>

namespace {

TEST(LoginInput, CollectsTypedKeysAndShowsStars)
{
    LoginInput input;
    // '*' is taken as a typed character, not as a mask.
    for (QChar key : QStringLiteral("a*c"))
        EXPECT_EQ(input.PasswordKey(key), LoginInput::Key::Typed);
    EXPECT_EQ(input.Password(), "a*c");
    EXPECT_EQ(input.Stars(), "***");
    // QChar(8) is Backspace: it drops the last character and its star.
    input.PasswordKey(QChar(8));
    EXPECT_EQ(input.Password(), "a*");
    EXPECT_EQ(input.Stars(), "**");
}

TEST(LoginInput, EnterMovesToOkOnlyWithBothFields)
{
    LoginInput input;
    input.SetUserName("alice");
    // Enter with an empty password is dropped; with both fields set, it moves focus to OK.
    EXPECT_EQ(input.PasswordKey(QChar(13)), LoginInput::Key::Dropped);
    EXPECT_FALSE(input.OkEnabled());
    input.PasswordKey(u'x');
    EXPECT_TRUE(input.OkEnabled());
    EXPECT_EQ(input.PasswordKey(QChar(13)), LoginInput::Key::FocusOk);
    EXPECT_EQ(input.Password(), "x");
    // Forget clears the password, so OK is disabled again.
    input.Forget();
    EXPECT_TRUE(input.Password().isEmpty());
    EXPECT_FALSE(input.OkEnabled());
}

}  // namespace
