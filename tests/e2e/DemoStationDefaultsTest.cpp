// What the shipped defaults give an operator of the demo station: a new alarm brings its list
// forward, the simulated receiver's name, the tree's names and the translation editor's texts
// show whole, an acknowledged alarm's text and printout say when it was acknowledged and where
// it came from, and a refused field in the row dialog says what is wrong, in full.
#include "DemoStation.h"
#include "MessageBoxAnswer.h"
#include "PdfTools.h"

#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/MessageBox.h"
#include "editors/CodeEditors.h"
#include "editors/EditIDCodeOrTypeCodeBox.h"
#include "editors/EditIDCodeOrTypeCodeParameterBox.h"
#include "editors/Setup.h"
#include "mainwindow/commands/ListCommands.h"
#include "mainwindow/lists/AlarmListModel.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTcpServer>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QComboBox>

namespace {

QString ScreenshotFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots/";
    QDir().mkpath(folder);
    return folder;
}

// The next message box of the station: its text, whether all of it lies inside the box, and a
// picture of it; answered with its first button.
struct ShownMessage {
    QString text;
    bool whole = false;
};

void CatchNextMessageBox(ShownMessage* shown, const QString& screenshot)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, shown, screenshot] {
        MessageBox* box = MessageBox::Current();
        if (!box || !box->isVisible())
            return;
        const QLabel* label = box->Text_MsgBox;
        shown->text = label->text();
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 100000),
                                                               Qt::TextWordWrap, label->text());
        const QRect inBox(label->mapTo(box, QPoint(0, 0)), label->size());
        shown->whole = needed.width() <= label->width() && needed.height() <= label->height() &&
                       box->rect().contains(inBox) &&
                       box->width() <= QApplication::primaryScreen()->availableGeometry().width();
        box->grab().save(ScreenshotFolder() + screenshot);
        box->Command_OkYes_Click();
        poll->deleteLater();
    });
    poll->start();
}

TEST_F(DemoStationTest, ANewAlarmBringsTheUnackedListForward)
{
    EXPECT_TRUE(ui().Item("Menu_Show_TabAutomatic")->isChecked());
    ui().SSTab()->setCurrentIndex(MainBox::SysLogTab);
    SendDemoAlarms();
    EXPECT_EQ(ui().SSTab()->currentIndex(), MainBox::UnackedTab);
    Wait::PumpEvents();
    EXPECT_TRUE(window->grab().save(ScreenshotFolder() + "DemoStation_NewAlarmShown.png"));
}

// The demo's second port is the simulator's receiver; its alarms name it in the Port column.
TEST_F(DemoStationTest, TheSimulatedReceiversAlarmsFitThePortColumn)
{
    QTcpServer receiver;
    ASSERT_TRUE(receiver.listen(QHostAddress::LocalHost, heldSimulatorPort.Number()));
    ASSERT_TRUE(Wait::Until([&] { return receiver.hasPendingConnections(); }, WaitMs));
    std::unique_ptr<QTcpSocket> station(receiver.nextPendingConnection());
    for (const QByteArray& code : DemoAlarmCodes) {
        station->write(Kdm600Telegram(code));
        ASSERT_EQ(ReceiveAtLeast(*station, 1, WaitMs), QByteArray("\x06"));
    }
    ASSERT_TRUE(Wait::Until([this] { return ui().UnackedModel()->rowCount() == 3; }, WaitMs));
    bool named = false;
    for (int column = 0; column < ui().UnackedModel()->columnCount(); ++column)
        named = named || ui().UnackedModel()->index(0, column).data().toString().startsWith("Simulated KDM600 receiver");
    EXPECT_TRUE(named);
    QTreeView* list = ui().ListView_Unacked();
    ExpectColumnsFit(list, 1);
    EXPECT_LE(list->header()->length(), list->viewport()->width());
    list->selectionModel()->clear();
    Wait::PumpEvents();
    EXPECT_TRUE(window->grab().save(ScreenshotFolder() + "DemoStation_SimulatedReceiver.png"));
}

TEST_F(DemoStationTest, AnAcknowledgedAlarmShowsAndPrintsItsAcknowledgement)
{
    QDateTime now(QDate(2026, 3, 5), QTime(11, 59, 30));
    Clock::SetSource([&now] { return now; });
    SendDemoAlarms();
    now = QDateTime(QDate(2026, 3, 5), QTime(12, 4, 10));
    const int burglary = 1;
    ASSERT_TRUE(AcknowledgeUnackedRow(burglary));

    // A stand-alone station has no user: the text ends with the time, not with a bare "by".
    ui().SSTab()->setCurrentIndex(MainBox::AckedTab);
    ui().Commands()->ListView_ItemClick(ui().ListView_Acked(), 0);
    const QString info = ui().Text_AlarmInfo()->toPlainText();
    EXPECT_TRUE(info.endsWith("Acknowledged 2026-03-05 12:04:10")) << info.toStdString();
    Wait::PumpEvents();
    EXPECT_TRUE(window->grab().save(ScreenshotFolder() + "DemoStation_Acknowledged.png"));

    QString message;
    const QString pdf = PrintShownList(message);
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = RunPdfTool("pdftotext", {"-layout", pdf, "-"});
    // The page as it comes out of the printer, for a person to look at.
    RunPdfTool("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1", "-singlefile", pdf,
                            ScreenshotFolder() + "DemoStation_AckedPrintout"});
    for (const QString& expected : {GetText(914), GetText(915), GetText(940), QString("2026-03-05 12:04:10"),
                                    QString("Town Hall"), QString("Demo KDM600 receiver (1:2)")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in\n" << text.toStdString();
}

TEST_F(DemoStationTest, TreeAndTranslationEditorShowTheDemoTextsWhole)
{
    ui().SSTab()->setCurrentIndex(MainBox::IdCodesTab);
    Wait::PumpEvents();
    QTreeView* tree = ui().TreeView_Translations();
    const QAbstractItemModel* nodes = tree->model();
    const int iconRoom = tree->iconSize().width() + 8;
    std::function<void(const QModelIndex&)> expectWhole = [&](const QModelIndex& parent) {
        for (int row = 0; row < nodes->rowCount(parent); ++row) {
            const QModelIndex node = nodes->index(row, 0, parent);
            const QString text = node.data().toString();
            EXPECT_GE(tree->visualRect(node).width(), tree->fontMetrics().horizontalAdvance(text) + iconRoom)
                << text.toStdString();
            expectWhole(node);
        }
    };
    ASSERT_GT(nodes->rowCount(), 0);
    expectWhole(QModelIndex());
    const QModelIndex portNode = nodes->index(0, 0);
    ui().Codes()->TreeView_Translations_NodeClick(nodes->index(0, 0, nodes->index(0, 0, portNode)));
    Wait::PumpEvents();
    EXPECT_TRUE(window->grab().save(ScreenshotFolder() + "DemoStation_Tree.png"));

    ui().Item("Menu_Popup_Translation_Edit")->trigger();
    ASSERT_FALSE(CodeEditors().OpenEditors.empty());
    auto* editor = qobject_cast<EditIDCodeOrTypeCodeBox*>(CodeEditors().OpenEditors.back().window.data());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->ListView_Codes->model()->rowCount(), 3);
    ExpectColumnsFit(editor->ListView_Codes, 0);
    EXPECT_TRUE(editor->grab().save(ScreenshotFolder() + "DemoStation_TranslationEditor.png"));
    QScrollBar* sideways = editor->ListView_Codes->horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    EXPECT_TRUE(editor->grab().save(ScreenshotFolder() + "DemoStation_TranslationEditorEnd.png"));

    // Letters in the alive-test interval: the box names the field and why, and shows it all.
    ShownMessage shown;
    editor->RunRowDialog = [&](EditIDCodeOrTypeCodeParameterBox& dialog) {
        dialog.Text_Edit[0]->setText("1004");
        dialog.Text_Edit[3]->setText("abc");
        CatchNextMessageBox(&shown, "DemoStation_AliveTestRefused.png");
        dialog.Command_Ok->click();
        dialog.Command_Cancel->click();
    };
    editor->Command_Add->click();
    EXPECT_EQ(shown.text, GetText(5740) + "\n" + GetText(1704) + ": " + GetText(5750));
    EXPECT_TRUE(shown.whole);
    EXPECT_EQ(editor->ListView_Codes->model()->rowCount(), 3);
    editor->close();
}

// File > Settings..., the demo's port, letters for its port number, Save: the station's own box
// names the key and what it takes, and the port's settings file keeps every byte.
TEST_F(DemoStationTest, TheSettingsEditorRefusesLettersForAPortNumber)
{
    const QString portFile = data + "Settings/PortDemo.ini";
    const QByteArray before = [&] {
        QFile file(portFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ui().Item("Menu_File_Setup")->trigger();
    ::Setup* setup = window->findChild<::Setup*>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->Combo_Category->currentText(), GetText(5460));
    setup->Combo_IniFile->setCurrentText("PortDemo");
    setup->Combo_IniFile_Click();
    setup->Command_Expand_Click();
    const QList<QTreeWidgetItem*> found =
        setup->TreeView_Parameters->findItems("PortNumber = ", Qt::MatchStartsWith | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    setup->TreeView_Parameters->setCurrentItem(found[0]);
    setup->Text_Text->setText("abc");
    emit setup->Text_Text->textEdited("abc");

    ShownMessage shown;
    CatchNextMessageBox(&shown, "DemoStation_PortNumberRefused.png");
    setup->Command_Save->click();
    EXPECT_EQ(shown.text, GetText(5459) + "\nPortNumber: a whole number from 0 to 65535");
    EXPECT_TRUE(shown.whole);
    QFile file(portFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(setup->grab().save(ScreenshotFolder() + "DemoStation_Settings.png"));
    setup->close();
}

}  // namespace
