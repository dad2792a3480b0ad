#include "editors/Setup.h"
#include "FakeMainWindow.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_data.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\nAlarmPopup=0\r\n[NetWork]\r\nAutoLoginPassword=pw\r\n");
        m_data.Write("Settings/Templates/Quelvar_General_044.tpl",
                     "[AlarmPopup]\r\nPath=Alarms\r\nDefault=1\r\nDescription=Bring the window to the front.\r\n");
        m_data.Write("Settings/Templates/Quelvar_NetWork_044.tpl", "[AutoLoginPassword]\r\nPath=Link\r\n");
    }

    QTreeWidgetItem* Item(::Setup& setup, const QString& text) const
    {
        const QList<QTreeWidgetItem*> found = setup.TreeView_Parameters->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }

    TempDataFolder m_data;
    FakeMainWindow m_window;
};

TEST_F(SetupTest, TypingAndSavingThroughTheWindow)
{
    ::Setup setup;
    EXPECT_EQ(setup.Combo_IniFile->currentText(), "Quelvar");
    EXPECT_NE(Item(setup, "Alarms"), nullptr);
    // The password shows masked in the tree and is typed unseen.
    ASSERT_NE(Item(setup, "AutoLoginPassword = ***"), nullptr);
    setup.TreeView_Parameters->setCurrentItem(Item(setup, "AutoLoginPassword = ***"));
    EXPECT_EQ(setup.Text_Text->echoMode(), QLineEdit::Password);

    setup.TreeView_Parameters->setCurrentItem(Item(setup, "AlarmPopup = 0"));
    EXPECT_EQ(setup.Text_Text->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(setup.Command_Save->isEnabled());
    setup.Text_Text->setText("1");
    emit setup.Text_Text->textEdited("1");
    EXPECT_NE(Item(setup, "AlarmPopup = 1"), nullptr);
    EXPECT_TRUE(setup.Command_Save->isEnabled());

    setup.Command_Save->click();
    EXPECT_EQ(m_data.Read("Settings/Quelvar.INI"),
              "[General]\r\nLanguage=044\r\nAlarmPopup=1\r\n[NetWork]\r\nAutoLoginPassword=pw\r\n");
    EXPECT_FALSE(setup.Command_Save->isEnabled());
    EXPECT_TRUE(m_window.calls.isEmpty());
}

TEST_F(SetupTest, WriteFailureShownWithoutValues)
{
    ::Setup setup;
    ASSERT_TRUE(QFile::setPermissions(m_data.File("Settings/Quelvar.INI"), QFileDevice::ReadOwner));
    setup.TreeView_Parameters->setCurrentItem(Item(setup, "AutoLoginPassword = ***"));
    emit setup.Text_Text->textEdited("secret");
    setup.Command_Save->click();
    ASSERT_EQ(m_window.calls.size(), 1);
    EXPECT_TRUE(m_window.calls[0].contains("AutoLoginPassword"));
    EXPECT_FALSE(m_window.calls[0].contains("secret"));
    EXPECT_TRUE(setup.Command_Save->isEnabled());
}

}  // namespace
