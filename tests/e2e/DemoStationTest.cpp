// The station as a newcomer first sees it: the shipped demo folder, three alarms of different
// priorities from a caller on loopback, one acknowledged. The lists must read (columns as wide
// as their headers, priorities told apart by colour), a printed list must hold its rows, and
// the README's screenshot is made from this window.
#include "MainBoxControls.h"
#include "MessageBoxAnswer.h"
#include "HeldTcpPort.h"
#include "PdfTools.h"
#include "SocketReading.h"
#include "StationFixture.h"

#include "app/StartUp.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/commands/ListCommands.h"
#include "mainwindow/MainBox.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString SourceFolder = QStringLiteral(QUELVAR_FIXTURES "/../../");
const QString ScreenshotFile = SourceFolder + QStringLiteral("docs/demo-station.png");
constexpr int WindowWidth = 800;
constexpr int WindowHeight = 600;
constexpr int WaitMs = 20000;

// The README's telegrams: fire at Bank Main, burglary at Town Hall, a fault at the Depot.
const QList<QByteArray> DemoAlarmCodes = {"10010131", "10020412", "10030341"};

void CopyFolder(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

// Replaces the value of one key in a settings file of the copied demo.
void SetKey(const QString& file, const QByteArray& key, const QByteArray& value)
{
    QFile settings(file);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = settings.readAll().split('\n');
    settings.close();
    for (QByteArray& line : lines) {
        if (line.startsWith(key + '='))
            line = key + '=' + value + (line.endsWith('\r') ? "\r" : "");
    }
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(lines.join('\n'));
}

// Every shown column of a list is as wide as its caption and as its widest cell.
void ExpectColumnsFit(const QTreeView* list, int firstColumn)
{
    const QHeaderView* header = list->header();
    const int margin = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = firstColumn; column < header->count(); ++column) {
        const QString caption = list->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(caption) + margin)
            << list->objectName().toStdString() << " column " << caption.toStdString();
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QString text = list->model()->index(row, column).data().toString();
            EXPECT_GE(header->sectionSize(column), list->fontMetrics().horizontalAdvance(text) + margin)
                << list->objectName().toStdString() << " " << caption.toStdString() << ": " << text.toStdString();
        }
    }
}

class DemoStationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = dir.path() + "/";
        CopyFolder(SourceFolder + "scripts/demo/", data);
        port = heldPort.Number();
        SetKey(data + "Settings/PortDemo.ini", "PortNumber", QByteArray::number(port));
        // Nothing answers the simulator port of the demo while this test runs.
        SetKey(data + "Settings/PortSimulator.ini", "PortNumber", QByteArray::number(heldSimulatorPort.Number()));

        startUp = std::make_unique<StartUp>(QStringList{"/PATH:" + dir.path()});
        ASSERT_FALSE(startUp->Load().has_value());
        window = startUp->Window();
        window->resize(WindowWidth, WindowHeight);
        window->show();
        ui().SSTab()->setCurrentIndex(MainBox::UnackedTab);
    }
    void TearDown() override
    {
        startUp.reset();
        Clock::SetSource({});
        ResetStationState();
    }

    void SendDemoAlarms()
    {
        QTcpSocket caller;
        ASSERT_TRUE(ConnectWhenListening(caller, port, WaitMs));
        for (const QByteArray& code : DemoAlarmCodes) {
            caller.write(Kdm600Telegram(code));
            ASSERT_EQ(ReceiveAtLeast(caller, 1, WaitMs), QByteArray("\x06"));
        }
        ASSERT_TRUE(Wait::Until([this] { return ui().UnackedModel()->rowCount() == 3; }, WaitMs));
    }

    // The window's controls, models and helpers, by name and type.
    MainBoxControls ui() const { return MainBoxControls(*window); }

    QTemporaryDir dir;
    QString data;
    HeldTcpPort heldPort;
    HeldTcpPort heldSimulatorPort;
    quint16 port = 0;
    std::unique_ptr<StartUp> startUp;
    MainBox* window = nullptr;
};

TEST_F(DemoStationTest, UnackedListReadsAndItsPrintoutHoldsTheThreeEvents)
{
    SendDemoAlarms();
    QTreeView* list = ui().ListView_Unacked();
    AlarmListModel* model = ui().UnackedModel();
    QHeaderView* header = list->header();
    // Column 0 is the status icon; every configured column shows at least its caption.
    ASSERT_GT(model->columnCount(), 4);
    ExpectColumnsFit(list, 1);
    // At 800 x 600 the whole row is in view, no scrolling sideways.
    EXPECT_LE(header->length(), list->viewport()->width());

    QSet<QRgb> backgrounds;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QColor back = model->data(model->index(row, 1), Qt::BackgroundRole).value<QColor>();
        ASSERT_TRUE(back.isValid()) << "row " << row << " keeps the list's colours";
        EXPECT_NE(back.rgb(), QColor(Qt::black).rgb()) << "row " << row;
        backgrounds.insert(back.rgb());
    }
    EXPECT_EQ(backgrounds.size(), 3);

    QString message;
    AnswerNextMessageBox(&message);
    window->Action("Menu_File_Print")->trigger();
    const QStringList printouts = QDir(data + "Printouts").entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(printouts.size(), 1);
    const QString pdf = data + "Printouts/" + printouts.first();
    EXPECT_TRUE(message.contains(QFileInfo(pdf).fileName())) << message.toStdString();
    const QString text = RunPdfTool("pdftotext", {"-layout", pdf, "-"});
    for (const char* expected : {"Bank Main", "Fire", "Town Hall", "Burglary", "Depot", "Technical fault"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " not in\n" << text.toStdString();
}

// The other two lists read as well, and the README's picture is written again when the window
// changed; it holds alarms in both lists, one acknowledged as the README tells.
TEST_F(DemoStationTest, AckedAndIDCodeListsReadAndTheReadmePictureIsKept)
{
    // A fixed time keeps the picture the same from run to run.
    Clock::SetSource([] { return QDateTime(QDate(2026, 3, 5), QTime(11, 59, 30)); });
    SendDemoAlarms();
    QTreeView* list = ui().ListView_Unacked();
    const int burglary = 1;
    list->selectionModel()->select(ui().UnackedModel()->index(burglary, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->setCurrentIndex(ui().UnackedModel()->index(burglary, 0));
    QString question;
    AnswerNextMessageBox(&question);
    ui().Commands()->ListView_Unacked_KeyDown(ListCommands::DeleteKey, 0);
    ASSERT_TRUE(Wait::Until([this] { return ui().AckedModel()->rowCount() == 1; }, WaitMs))
        << question.toStdString();
    ExpectColumnsFit(ui().ListView_Acked(), 1);
    // The demo translation's objects, as the operator sees them after a click on it in the tree.
    ui().SSTab()->setCurrentIndex(MainBox::IdCodesTab);
    QAbstractItemModel* tree = ui().TreeView_Translations()->model();
    const QModelIndex portNode = tree->index(0, 0);
    window->TreeView_Translations_NodeClick(tree->index(0, 0, tree->index(0, 0, portNode)));
    ASSERT_EQ(ui().ListView_IDCodes()->model()->rowCount(), 3);
    ExpectColumnsFit(ui().ListView_IDCodes(), 0);
    ui().SSTab()->setCurrentIndex(MainBox::UnackedTab);
    // The fire's text above the list, and no row hidden under the selection's colour.
    ui().Commands()->ListView_ItemClick(list, 0);
    list->selectionModel()->clear();
    Wait::PumpEvents();

    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(WindowWidth, WindowHeight));
    const QImage kept(ScreenshotFile);
    if (kept.convertToFormat(QImage::Format_RGB32) != shot) {
        QDir().mkpath(QFileInfo(ScreenshotFile).absolutePath());
        EXPECT_TRUE(shot.save(ScreenshotFile)) << ScreenshotFile.toStdString();
    }
}

}  // namespace
