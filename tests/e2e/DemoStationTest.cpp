// The station as a newcomer first sees it: the shipped demo folder, three alarms of different
// priorities from a caller on loopback, one acknowledged. The lists must read (columns as wide
// as their headers, priorities told apart by colour), a printed list must hold its rows, and
// the picture for the README is made from this window.
#include "DemoStation.h"
#include "MainBoxControls.h"
#include "MessageBoxAnswer.h"
#include "HeldTcpPort.h"
#include "PdfTools.h"
#include "SocketReading.h"
#include "StationFixture.h"

#include "app/StartUp.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "mainwindow/lists/AlarmListLayout.h"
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
#include <QTest>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

TEST_F(DemoStationTest, UnackedListReadsAndItsPrintoutHoldsTheThreeEvents)
{
    SendDemoAlarms();
    QTreeView* list = ui().ListView_Unacked();
    AlarmListModel* model = ui().UnackedModel();
    QHeaderView* header = list->header();
    // Column 0 is the status icon; every configured column shows at least its caption.
    ASSERT_GT(model->columnCount(), 4);
    ExpectColumnsFit(list, 1);
    // At the window's first size the whole row is in view, no scrolling sideways.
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
    const QString pdf = PrintShownList(message);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(message.contains(QFileInfo(pdf).fileName())) << message.toStdString();
    const QString text = RunPdfTool("pdftotext", {"-layout", pdf, "-"});
    for (const char* expected : {"Bank Main", "Fire", "Town Hall", "Burglary", "Depot", "Technical fault"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " not in\n" << text.toStdString();
}

// The other two lists read as well, and the picture of the window for the README is made in the
// build folder; it holds alarms in both lists, one acknowledged as the README tells.
TEST_F(DemoStationTest, AckedAndIDCodeListsReadAndTheReadmePictureIsMade)
{
    // A fixed time keeps the picture the same from run to run.
    Clock::SetSource([] { return QDateTime(QDate(2026, 3, 5), QTime(11, 59, 30)); });
    SendDemoAlarms();
    QTreeView* list = ui().ListView_Unacked();
    const int burglary = 1;
    ASSERT_TRUE(AcknowledgeUnackedRow(burglary));
    ExpectColumnsFit(ui().ListView_Acked(), 1);
    // The demo translation's objects, as the operator sees them after a click on it in the tree.
    ui().SSTab()->setCurrentIndex(MainBox::IdCodesTab);
    QAbstractItemModel* tree = ui().TreeView_Translations()->model();
    const QModelIndex portNode = tree->index(0, 0);
    ui().Codes()->TreeView_Translations_NodeClick(tree->index(0, 0, tree->index(0, 0, portNode)));
    ASSERT_EQ(ui().ListView_IDCodes()->model()->rowCount(), 3);
    ExpectColumnsFit(ui().ListView_IDCodes(), 0);
    ui().SSTab()->setCurrentIndex(MainBox::UnackedTab);
    // The fire's text above the list, and no row hidden under the selection's colour.
    ui().Commands()->ListView_ItemClick(list, 0);
    list->selectionModel()->clear();
    Wait::PumpEvents();

    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(WindowWidth, WindowHeight));
    QDir().mkpath(QFileInfo(ScreenshotFile()).absolutePath());
    EXPECT_TRUE(shot.save(ScreenshotFile())) << ScreenshotFile().toStdString();
    // Fonts differ between machines, so a different picture is no failure; it is said.
    if (QImage(ReadmePicture).convertToFormat(QImage::Format_RGB32) != shot)
        std::cout << "The window differs from docs/demo-station.png; scripts/refresh-demo-picture takes "
                  << ScreenshotFile().toStdString() << " over.\n";
}

// The operator sorts the waiting alarms by priority; new ones arrive and each lands in its place.
TEST_F(DemoStationTest, ASortedListTakesNewAlarmsInTheirPlace)
{
    SendDemoAlarms();
    QTreeView* list = ui().ListView_Unacked();
    AlarmListModel* model = ui().UnackedModel();
    const int priority = AlarmListLayout().PrioColumn[0];
    ASSERT_GT(priority, 0);
    QHeaderView* header = list->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(priority) + header->sectionSize(priority) / 2,
                             header->height() / 2));
    auto priorities = [&] {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->TextAt(row, priority);
        return texts.join(' ');
    };
    ASSERT_EQ(priorities(), "1 3 4");

    // A technical fault at Bank Main and a fire at the Depot.
    QTcpSocket caller;
    ASSERT_TRUE(ConnectWhenListening(caller, port, WaitMs));
    for (const QByteArray& code : {QByteArray("10010341"), QByteArray("10030131")}) {
        caller.write(Kdm600Telegram(code));
        ASSERT_EQ(ReceiveAtLeast(caller, 1, WaitMs), QByteArray("\x06"));
    }
    ASSERT_TRUE(Wait::Until([&] { return model->rowCount() == 5; }, WaitMs));
    EXPECT_EQ(priorities(), "1 1 3 3 4");
    EXPECT_TRUE(header->isSortIndicatorShown());
    Wait::PumpEvents();
    QDir().mkpath(QFileInfo(ScreenshotFile()).absolutePath());
    EXPECT_TRUE(window->grab().save(QFileInfo(ScreenshotFile()).absolutePath() + "/demo-station-sorted.png"));
}

}  // namespace
