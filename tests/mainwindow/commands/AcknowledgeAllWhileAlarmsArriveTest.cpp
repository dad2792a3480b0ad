// "Acknowledge all" over a store that takes it many slices, on a started station's real window:
// an alarm that arrives between two slices is shown while the run goes on and stays open, and
// the sound it asked for outlasts the run; the events the run took end acknowledged.
#include "MainBoxControls.h"
#include "MessageBoxAnswer.h"
#include "StartedWindowTest.h"

#include "core/dispatch/NewAlarmDispatch.h"
#include "core/events/EventOwner.h"
#include "core/events/EventRecord.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int OpenEvents = 5000;

bool IsOpen(const EventOwner::Event& alarm)
{
    return alarm->m_Status != EventStatus::Acknowledged && alarm->m_Status != EventStatus::Deleted;
}

class AcknowledgeAllWhileAlarmsArrive : public StartedWindowTest {
protected:
    void SetUp() override
    {
        station.Write("Settings/Quelvar.INI",
                      "[General]\r\nLanguage=044\r\nAlarmSound=3\r\nSoundPrio=1-3\r\nAlarmPopup=0\r\n"
                      "MaxAlarms=10000\r\n[Corvane]\r\nPort=-1\r\n"
                      "[ListView_UnAcked]\r\nColumns=datetime,trprio,tridcode,trtypecode\r\n"
                      "Column1=2800\r\nColumn2=900\r\nColumn3=3000\r\nColumn4=2400\r\n"
                      "[ListView_Acked]\r\nColumns=datetime,ackdatetime,trprio,tridcode,trtypecode\r\n");
        QByteArray records;
        for (qint32 id = 1; id <= OpenEvents; ++id) {
            cAlarm alarm;
            alarm.m_AlarmId = id;
            alarm.m_Status = qint16(id % 5);
            alarm.m_TimeStamp = Clock::Now().AddSeconds(-3600 + id % 3600);
            alarm.m_TranslatedPrio = "2";
            alarm.m_TranslatedIDCode = QStringLiteral("Warehouse %1").arg(id % 300);
            alarm.m_TranslatedTypeCode = "Burglary";
            alarm.m_IdCode = QString::number(1000 + id % 300);
            records += EventRecord::Encode(alarm, 0).bytes;
        }
        station.Write("Data/Events.DAT", records);
        Start();
    }

    std::shared_ptr<cAlarm> NewAlarm(const QString& prio, const QString& typeText)
    {
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_TimeStamp = Clock::Now();
        alarm->m_ArrivedTime = alarm->m_TimeStamp;
        alarm->m_TranslatedPrio = prio;
        alarm->m_TranslatedIDCode = "Harbour Road 12";
        alarm->m_TranslatedTypeCode = typeText;
        alarm->m_IdCode = "1999";
        return alarm;
    }

    // "Acknowledge all" answered Yes and an alarm arriving after its first slice: the alarm is
    // shown before the run ends and open after it; every event the run took is acknowledged.
    void RunWithAlarmArriving(const std::shared_ptr<cAlarm>& arrived)
    {
        std::copy_if(EventStore().Alarms.begin(), EventStore().Alarms.end(), std::back_inserter(taken), IsOpen);
        ASSERT_GE(taken.size(), size_t(OpenEvents));
        // An earlier alarm's sound.
        State().SoundState = SoundStates::Repeating;
        QString question;
        AnswerNextMessageBox(&question);
        ui().Item("Menu_AckAll")->trigger();
        ASSERT_FALSE(window->isEnabled()) << "the run ended in its first slice";
        ProcessNewAlarm(arrived);

        EXPECT_GE(ui().UnackedModel()->RowOfKey(arrived->ListKey()), 0);
        EXPECT_TRUE(ui().ListView_Unacked()->isVisible());
        EXPECT_TRUE(std::any_of(taken.begin(), taken.end(), IsOpen)) << "the run ended before the alarm";
        const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots/";
        QDir().mkpath(shots);
        QCoreApplication::processEvents();
        const QString name = QString(arrived->m_TranslatedTypeCode).remove(' ');
        EXPECT_TRUE(window->grab().save(shots + "AcknowledgeAll_" + name + ".png"));

        ASSERT_TRUE(Wait::Until([&] { return window->isEnabled(); }, 60000));
        EXPECT_EQ(arrived->m_Status, EventStatus::New);
        EXPECT_TRUE(std::none_of(taken.begin(), taken.end(), IsOpen));
        ASSERT_EQ(ui().UnackedModel()->rowCount(), 1);
        EXPECT_EQ(ui().UnackedModel()->KeyAt(0), arrived->ListKey());
        EXPECT_GE(ui().AckedModel()->RowOfKey(taken.front()->ListKey()), 0);
    }

    EventOwner::Events taken;
};

TEST_F(AcknowledgeAllWhileAlarmsArrive, AFireBetweenTheSlicesIsShownStaysOpenAndKeepsItsSound)
{
    RunWithAlarmArriving(NewAlarm("1", "Fire"));
    // The system timer may have started to play it meanwhile.
    const qint16 sound = State().SoundState;
    EXPECT_TRUE(sound == SoundStates::RepeatAsked || sound == SoundStates::Repeating) << sound;
}

// An alarm outside the sound's priority range asks for none: the sound of the alarms the run
// took stops as it would have without it.
TEST_F(AcknowledgeAllWhileAlarmsArrive, AnAlarmThatAskedForNoSoundLetsTheRunSilenceIt)
{
    RunWithAlarmArriving(NewAlarm("7", "Door left open"));
    EXPECT_EQ(State().SoundState, SoundStates::Silent);
}

}  // namespace
