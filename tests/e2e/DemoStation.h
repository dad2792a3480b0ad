#pragma once

// The shipped demo station, started in this process on a temporary copy of its folder, with
// the window at the size it first opens at.
#include "MainBoxControls.h"
#include "MessageBoxAnswer.h"
#include "HeldTcpPort.h"
#include "SocketReading.h"
#include "StationFixture.h"

#include "app/StartUp.h"
#include "core/settings/StationReset.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/commands/ListCommands.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

inline const QString SourceFolder = QStringLiteral(QUELVAR_FIXTURES "/../../");
// The README's picture; tests only read it. scripts/refresh-demo-picture copies the one a
// test run made in the build folder over it.
inline const QString ReadmePicture = SourceFolder + QStringLiteral("docs/demo-station.png");
inline QString ScreenshotFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/demo-station.png");
}
// The size the window first opens at.
inline constexpr int WindowWidth = 900;
inline constexpr int WindowHeight = 600;
inline constexpr int WaitMs = 20000;

// The README's telegrams: fire at Bank Main, burglary at Town Hall, a fault at the Depot.
inline const QList<QByteArray> DemoAlarmCodes = {"10010131", "10020412", "10030341"};

inline void CopyFolder(const QString& from, const QString& to)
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
inline void SetKey(const QString& file, const QByteArray& key, const QByteArray& value)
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

// Every shown column of a list is as wide as its caption and as its widest cell; a hidden one
// (the map columns of a station without maps) is left out.
inline void ExpectColumnsFit(const QTreeView* list, int firstColumn)
{
    const QHeaderView* header = list->header();
    const int margin = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = firstColumn; column < header->count(); ++column) {
        if (header->isSectionHidden(column) || header->sectionSize(column) == 0)
            continue;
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

    // Acknowledges one row of the unacknowledged list as the operator does: selects it, presses
    // Delete and answers Yes; true once it stands in the acknowledged list.
    bool AcknowledgeUnackedRow(int row)
    {
        QTreeView* list = ui().ListView_Unacked();
        const int acked = ui().AckedModel()->rowCount();
        list->selectionModel()->select(ui().UnackedModel()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        list->setCurrentIndex(ui().UnackedModel()->index(row, 0));
        QString question;
        AnswerNextMessageBox(&question);
        ui().Commands()->ListView_Unacked_KeyDown(ListCommands::DeleteKey, 0);
        return Wait::Until([this, acked] { return ui().AckedModel()->rowCount() == acked + 1; }, WaitMs);
    }

    // Prints the list of the tab shown, as File > Print does: the PDF it became, and the
    // station's message that names it.
    QString PrintShownList(QString& message)
    {
        AnswerNextMessageBox(&message);
        ui().Item("Menu_File_Print")->trigger();
        const QStringList printouts = QDir(data + "Printouts").entryList({"*.pdf"}, QDir::Files);
        EXPECT_EQ(printouts.size(), 1);
        return printouts.isEmpty() ? QString() : data + "Printouts/" + printouts.first();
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
