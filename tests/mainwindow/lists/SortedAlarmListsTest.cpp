// A sorted alarm list stays sorted, through the real window: the operator clicks the priority
// header, new alarms arrive through the event owner as received ones do, and each lands in its
// place with the NUMBER column counting from the top; the third click leaves the rows and new
// ones go to the end again. The acknowledged list the same.
#include "MainBoxControls.h"
#include "TestSupport.h"

#include "core/events/EventOwner.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/lists/AlarmListModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int PriorityColumn = 2;

class SortedAlarmLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Columns wide enough to click in their middle, away from the resize handles.
        const QByteArray columns = "Columns=number,trprio,idcode\r\nColumn1=900\r\nColumn2=900\r\nColumn3=1500\r\n";
        folder.Write("Settings/Quelvar.INI", "[ListView_UnAcked]\r\n" + columns + "[ListView_Acked]\r\n" + columns);
        QDir().mkpath(folder.File("Data"));
        Config().MaxAlarms = 5000;
        window = std::make_unique<MainBox>();
        window->ListColumns().CreateAlarmListColumns();
        window->resize(900, 600);
        window->show();
        StoredEvents().Reload({});
    }
    void TearDown() override
    {
        window.reset();
        ResetEventStore();
    }

    std::shared_ptr<cAlarm> Arrive(const QString& idCode, const QString& prio)
    {
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_IdCode = idCode;
        alarm->m_TranslatedIDCode = idCode;
        alarm->m_TranslatedPrio = prio;
        alarm->m_Status = EventStatus::New;
        alarm->m_TimeStamp = DateValue::DateSerial(2024, 3, 5);
        StoredEvents().Add(alarm, true);
        return alarm;
    }

    void ClickHeader(QTreeView* list, int column)
    {
        QHeaderView* header = list->header();
        const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    }

    // Each row as NUMBER:priority:ID code.
    static QString Rows(const AlarmListModel* model)
    {
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->TextAt(row, 1) + ':' + model->TextAt(row, 2) + ':' + model->TextAt(row, 3);
        return rows.join(' ');
    }

    MainBoxControls ui() const { return MainBoxControls(*window); }

    TempDataFolder folder;
    std::unique_ptr<MainBox> window;
};

TEST_F(SortedAlarmLists, NewAlarmsLandInTheirPlaceWhileTheListIsSorted)
{
    for (const auto& [idCode, prio] : {std::pair{"Bank", "1"}, {"Hall", "4"}, {"Depot", "4"}, {"Mill", "1"}})
        Arrive(idCode, prio);
    QTreeView* list = ui().ListView_Unacked();
    AlarmListModel* model = ui().UnackedModel();
    ClickHeader(list, PriorityColumn);
    ASSERT_EQ(Rows(model), "0001:1:Bank 0002:1:Mill 0003:4:Hall 0004:4:Depot");
    EXPECT_TRUE(list->header()->isSortIndicatorShown());

    Arrive("Pump", "3");
    Arrive("Shop", "1");
    EXPECT_EQ(Rows(model), "0001:1:Bank 0002:1:Mill 0003:1:Shop 0004:3:Pump 0005:4:Hall 0006:4:Depot");

    ClickHeader(list, PriorityColumn);
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(Rows(model), "0001:4:Hall 0002:4:Depot 0003:3:Pump 0004:1:Bank 0005:1:Mill 0006:1:Shop");
    Arrive("Gate", "3");
    Arrive("Yard", "9");
    EXPECT_EQ(Rows(model),
              "0001:9:Yard 0002:4:Hall 0003:4:Depot 0004:3:Pump 0005:3:Gate 0006:1:Bank 0007:1:Mill 0008:1:Shop");

    // The third click: no sort mark, the rows stay, a new alarm goes to the end.
    ClickHeader(list, PriorityColumn);
    EXPECT_FALSE(list->header()->isSortIndicatorShown());
    Arrive("Dock", "1");
    EXPECT_EQ(Rows(model), "0001:9:Yard 0002:4:Hall 0003:4:Depot 0004:3:Pump 0005:3:Gate 0006:1:Bank 0007:1:Mill "
                           "0008:1:Shop 0009:1:Dock");
    const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots/";
    QDir().mkpath(shots);
    EXPECT_TRUE(window->grab().save(shots + "SortedUnackedList.png"));
}

TEST_F(SortedAlarmLists, AcknowledgedAlarmsLandInTheirPlaceWhileThatListIsSorted)
{
    std::vector<std::shared_ptr<cAlarm>> alarms;
    for (const auto& [idCode, prio] : {std::pair{"Bank", "4"}, {"Hall", "1"}, {"Depot", "3"}, {"Mill", "4"},
                                       {"Pump", "1"}, {"Shop", "3"}})
        alarms.push_back(Arrive(idCode, prio));
    StoredEvents().Acknowledge(alarms[0]);
    StoredEvents().Acknowledge(alarms[1]);
    QTreeView* list = ui().ListView_Acked();
    AlarmListModel* model = ui().AckedModel();
    ui().SSTab()->setCurrentIndex(1);
    ClickHeader(list, PriorityColumn);
    ASSERT_EQ(Rows(model), "0001:1:Hall 0002:4:Bank");

    StoredEvents().Acknowledge(alarms[2]);
    StoredEvents().Acknowledge(alarms[4]);
    EXPECT_EQ(Rows(model), "0001:1:Hall 0002:1:Pump 0003:3:Depot 0004:4:Bank");
    // The unacknowledged list was never sorted: its rows keep their arrival order.
    EXPECT_EQ(Rows(ui().UnackedModel()), "0001:4:Mill 0002:3:Shop");

    ClickHeader(list, PriorityColumn);
    StoredEvents().Acknowledge(alarms[5]);
    EXPECT_EQ(Rows(model), "0001:4:Bank 0002:3:Depot 0003:3:Shop 0004:1:Hall 0005:1:Pump");
    ClickHeader(list, PriorityColumn);
    StoredEvents().Acknowledge(alarms[3]);
    EXPECT_EQ(Rows(model), "0001:4:Bank 0002:3:Depot 0003:3:Shop 0004:1:Hall 0005:1:Pump 0006:4:Mill");
}

}  // namespace
