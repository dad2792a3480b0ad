// The login window: masked password, OK and Escape send one LOGIN, Cancel sends nothing.
#include "FakeStationLink.h"
#include "TestSupport.h"

#include "core/text/LanguageTexts.h"
#include "dialogs/LoginBox.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/StationLinkCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records each message sent to the server instead of sending it.
class RecordingLink : public FakeStationLink {
public:
    QList<QPair<int, QByteArray>> sent;
    void SendToServer(int code, const QByteArray& payload) override { sent.append({code, payload}); }
};

class LoginBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings name language 044 before the language file is loaded, so the box has its
        // texts; the box is then shown so key events reach it.
        data.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n");
        LoadLanguageFile();
        owned = std::make_unique<LoginBox>();
        owned->show();
    }
    void Type(QLineEdit* field, const QString& text) { QTest::keyClicks(field, text); }

    TempDataFolder data;
    RecordingLink link;
    std::unique_ptr<LoginBox> owned;
    LoginBox& box() { return *owned; }
};

TEST_F(LoginBoxTest, PasswordNeverStandsInTheBox)
{
    Type(box().Text_UserName, "alice");
    EXPECT_FALSE(box().Command_Ok->isEnabled());
    // The typed '*' is a password character like any other; the box shows one star per key.
    Type(box().Text_Password, "se*");
    EXPECT_EQ(box().Text_Password->text(), "***");
    QTest::keyClick(box().Text_Password, Qt::Key_Backspace);
    EXPECT_EQ(box().Text_Password->text(), "**");
    // Text put into the box other than by typed keys does not reach the password.
    box().Text_Password->setText("pasted");
    EXPECT_EQ(box().Text_Password->text(), "**");
    EXPECT_TRUE(box().Command_Ok->isEnabled());

    const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots/";
    QDir().mkpath(folder);
    EXPECT_TRUE(box().grab().save(folder + "LoginBox.png"));

    // With both fields filled, Escape sends one LOGIN with the user name and the password actually
    // typed, "se", then hides the box.
    QTest::keyClick(&box(), Qt::Key_Escape);
    ASSERT_EQ(link.sent.size(), 1);
    EXPECT_EQ(link.sent[0].first, CodeOf(StationLinkCommand::LOGIN));
    EXPECT_EQ(link.sent[0].second, PackShortString("alice") + PackShortString("se"));
    EXPECT_FALSE(box().isVisible());
}

TEST_F(LoginBoxTest, EnterMovesOnAndCancelSendsNothing)
{
    Type(box().Text_UserName, "bob");
    // Return in the user-name field keeps its text and moves on.
    QTest::keyClick(box().Text_UserName, Qt::Key_Return);
    EXPECT_EQ(box().Text_UserName->text(), "bob");
    QTest::keyClick(box().Text_Password, Qt::Key_Return);
    EXPECT_FALSE(box().Command_Ok->isEnabled());
    // With no password, Escape neither sends nor closes.
    QTest::keyClick(&box(), Qt::Key_Escape);
    EXPECT_TRUE(box().isVisible());
    // Cancel hides the box without sending anything.
    box().Command_Cancel->click();
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_FALSE(box().isVisible());
}

}  // namespace
