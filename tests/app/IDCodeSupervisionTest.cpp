/*
 * Tests ID-code supervision through three calls. CheckAliveTest decides whether a code's alive
 * test has run out, raises an event and re-arms the test. CheckServicePeriod moves a code's
 * service mode on as the begin and end of its period pass. Pass runs these checks over the codes
 * of the registered translations. The clock is fixed at Now and At() gives times relative to it;
 * RecordingView registers itself as the translation view, so each view update shows up in its
 * calls, and FakeStationLink records what a server sends its clients.
 */
#include "app/IDCodeSupervision.h"

#include "FakeStationLink.h"
#include "ReceptionReset.h"
#include "TestSupport.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "intake/calls/TranslationCalls.h"
#include "intake/translations/TranslationState.h"
#include "platform/Clock.h"
#include "ports/MessageFormat.h"
#include "ports/port/PortRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QDateTime Now(QDate(2024, 3, 5), QTime(12, 0, 0));

// Offsets are in seconds, so At(-10) is ten seconds before Now.
DateValue At(int secondsFromNow)
{
    return DateValue::FromDateTime(Now.addSecs(secondsFromNow));
}

class RecordingView : public TranslationViewCalls {
public:
    // Registering in the constructor and removing in the destructor tie the view to the fixture's
    // lifetime.
    RecordingView() { SetTranslationView(this); }
    ~RecordingView() override { SetTranslationView(nullptr); }
    void UpdateIDCodeItem(const cTranslate&, const cIDCode& idCode) override
    {
        // Records the code together with its service mode, so tests can follow each mode step.
        calls << "UpdateIDCodeItem " + idCode.m_IdCode + " mode=" + QString::number(idCode.m_ServiceMode);
    }
    void UpdateTranslationTreeIcons() override { calls << "UpdateTranslationTreeIcons"; }
    void ShowAliveTestExpiredIfSelected(const cTranslate&, const cIDCode& idCode) override
    {
        calls << "ShowAliveTestExpiredIfSelected " + idCode.m_IdCode;
    }
    void RedrawIDCodeList() override { calls << "RedrawIDCodeList"; }
    QStringList calls;
};

class Supervision : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ResetReception runs both before and after each test, so every test starts from the same
        // reception state.
        ResetReception();
        Clock::SetSource([] { return Now; });
        Config().AliveTestType = 99;
        // The events and the service journal carry this file name: it becomes the alarm's protocol
        // type and names Data/Objects.ServiceOut.
        translation->m_FileName = "Objects";
        TranslationData().Translations.append(translation);
    }
    void TearDown() override
    {
        Clock::SetSource({});
        ResetReception();
    }

    std::shared_ptr<cIDCode> AddCode(const QString& code)
    {
        auto idCode = std::make_shared<cIDCode>();
        idCode->m_IdCode = code;
        // Appending to the fixture's translation lets Pass find the code, and the shared pointer
        // lets the test inspect it after the pass has changed it.
        translation->m_IdCodes.Append(idCode);
        return idCode;
    }

    // A TCP server port of its own settings file with this message format.
    std::shared_ptr<cPort> AddPort(qint16 messageFormat)
    {
        // The name counts the ports already registered, so each call gets a fresh settings file.
        const QString name = "Port" + QString::number(PortData().Ports.size());
        folder.Write("Settings/" + name + ".ini",
                     "[General]\r\nPortType=TCPS\r\nMessageFormat=" + QByteArray::number(messageFormat) + "\r\n");
        auto port = std::make_shared<cPort>();
        if (!port->InitializePort(name, PortData().Ports))
            throw std::runtime_error("port not made");
        PortData().Ports.append(port);
        return port;
    }

    TempDataFolder folder;
    std::shared_ptr<cTranslate> translation = std::make_shared<cTranslate>();
    RecordingView view;
    FakeStationLink link;
};

TEST_F(Supervision, WhenAnAliveTestCountsAsExpired)
{
    const struct {
        const char* name;
        qint32 interval;
        int expiresIn;  // seconds from now
        bool alreadyExceeded;
        qint16 behaviour;
        bool reported;
    } rows[] = {
        {"expired a second ago", 10, -1, false, 0, true},
        {"expires exactly now", 10, 0, false, 0, false},
        {"no alive test", 0, -3600, false, 0, false},
        {"overdue again, behaviour 0", 10, -1, true, 0, true},
        {"overdue again, behaviour 1", 10, -1, true, 1, false},
        {"first time, behaviour 1", 10, -1, false, 1, true},
    };
    // The rows set out the rules. Only an expiration strictly before now counts, and an interval
    // of zero means no alive test. A code already marked as exceeded is reported again only under
    // behaviour 0.
    for (const auto& row : rows) {
        // The store is cleared each row, so the alarm count belongs to that row alone.
        ResetEventStore();
        Config().AliveTestBehaviour = row.behaviour;
        cIDCode idCode;
        idCode.m_IdCode = "1001";
        idCode.m_AliveTestInterval = row.interval;
        idCode.m_NextAliveTestExpirationTime = At(row.expiresIn);
        idCode.m_AliveTestIntervalHasExceeded = row.alreadyExceeded;
        EXPECT_EQ(IDCodeSupervision::CheckAliveTest(translation, idCode, At(0)), row.reported) << row.name;
        EXPECT_EQ(EventStore().Alarms.size(), row.reported ? 1u : 0u) << row.name;
        if (row.reported) {
            // A report re-arms the test one interval later, counted in minutes: an interval of 10
            // gives Now plus 600 s.
            EXPECT_EQ(idCode.m_NextAliveTestExpirationTime, At(row.interval * 60)) << row.name;
            EXPECT_TRUE(idCode.m_AliveTestIntervalHasExceeded) << row.name;
        }
    }
}

// Reported through the alarm entry under the translation's name, then re-armed one interval
// on: the next pass reports nothing.
TEST_F(Supervision, ExpiredAliveTestRaisesOneEventAndRearms)
{
    const auto idCode = AddCode("1001");
    idCode->m_AliveTestInterval = 5;
    idCode->m_NextAliveTestExpirationTime = At(-10);
    IDCodeSupervision::Pass();
    // The second pass finds the code re-armed five minutes ahead and reports nothing.
    IDCodeSupervision::Pass();
    ASSERT_EQ(EventStore().Alarms.size(), 1u);
    const cAlarm& event = *EventStore().Alarms.front();
    // The event carries the translation's file name and the ID code.
    EXPECT_EQ(event.m_ProtocolType, "Objects");
    EXPECT_EQ(event.m_AlarmCode, "1001");
    EXPECT_EQ(idCode->m_NextAliveTestExpirationTime, At(5 * 60));
    // One expiry updates the view in this order: the expiry notice for a selected code, then the
    // item, then the tree icons.
    EXPECT_EQ(view.calls, QStringList({"ShowAliveTestExpiredIfSelected 1001", "UpdateIDCodeItem 1001 mode=0",
                                       "UpdateTranslationTreeIcons"}));
}

TEST_F(Supervision, SpedUpAliveTestsCountSeconds)
{
    // Sped up, the interval counts seconds, so 5 re-arms the test to Now plus 5 s.
    State().SpeedUpAliveTest = true;
    cIDCode idCode;
    idCode.m_AliveTestInterval = 5;
    idCode.m_NextAliveTestExpirationTime = At(-1);
    EXPECT_TRUE(IDCodeSupervision::CheckAliveTest(translation, idCode, At(0)));
    EXPECT_EQ(idCode.m_NextAliveTestExpirationTime, At(5));
}

// One telegram on each export port (format 5), none elsewhere; none without a protocol.
TEST_F(Supervision, ExpiredAliveTestQueuesOneExportTelegramPerExportPort)
{
    const auto exportA = AddPort(MessageFormat::Kdm600Export);
    // The non-export port sits between the two export ports, which shows that queueing skips it
    // without stopping.
    const auto other = AddPort(MessageFormat::Kdm600);
    const auto exportB = AddPort(MessageFormat::Kdm600Export);
    const auto exporting = AddCode("1001");
    exporting->m_AliveTestInterval = 1;
    exporting->m_NextAliveTestExpirationTime = At(-1);
    exporting->m_KDM600ExportAlarmCode = "E1001";
    exporting->m_KDM600ExportProtocol = "4A";
    const auto noProtocol = AddCode("1002");
    noProtocol->m_AliveTestInterval = 1;
    noProtocol->m_NextAliveTestExpirationTime = At(-1);
    // This code has an export alarm code but no export protocol.
    noProtocol->m_KDM600ExportAlarmCode = "E1002";

    IDCodeSupervision::Pass();
    // Both codes raise an event, but only the one with a protocol queues telegrams.
    EXPECT_EQ(EventStore().Alarms.size(), 2u);
    for (const auto& port : {exportA, exportB}) {
        ASSERT_EQ(port->ServiceState().m_26ByteTelegramsToSend.size(), 1);
        const c26ByteTelegram& telegram = port->ServiceState().m_26ByteTelegramsToSend.first();
        EXPECT_EQ(telegram.m_AlarmCode, "E1001");
        EXPECT_EQ(telegram.m_ProtocolType, "4A");
        // A queued telegram starts with no transmissions.
        EXPECT_EQ(telegram.m_NumberOfTransmissions, 0);
    }
    EXPECT_TRUE(other->ServiceState().m_26ByteTelegramsToSend.isEmpty());
}

TEST_F(Supervision, ServicePeriodsEndWhenTheirTimeHasPassed)
{
    const struct {
        const char* name;
        qint16 mode;
        int beginIn;
        int endIn;
        qint16 after;
        int publications;
    } rows[] = {
        {"logging only, end passed", 1, -100, -1, 0, 1},
        {"logging only, end ahead", 1, -100, 10, 1, 0},
        {"period begun", 2, -1, 100, 1, 1},
        {"period wholly past", 2, -100, -1, 0, 2},
        {"period ahead", 2, 10, 100, 2, 0},
        {"without end", 3, -100, -1, 3, 0},
        {"in use", 0, -100, -1, 0, 0},
    };
    // Mode 1 returns to 0 once its end has passed. Mode 2 goes to 1 once its begin has passed, and
    // if its end has passed too, it goes on to 0 in the same call with two publications. Modes 3
    // and 0 stay as they are whatever the times. On a stand-alone station each step is one view
    // call.
    for (const auto& row : rows) {
        view.calls.clear();
        cIDCode idCode;
        idCode.m_IdCode = "1001";
        idCode.m_ServiceMode = row.mode;
        idCode.m_ServicePeriodBegin = At(row.beginIn);
        idCode.m_ServicePeriodEnd = At(row.endIn);
        IDCodeSupervision::CheckServicePeriod(*translation, idCode, At(0));
        EXPECT_EQ(idCode.m_ServiceMode, row.after) << row.name;
        EXPECT_EQ(view.calls.size(), row.publications) << row.name;
    }
    // A stand-alone station neither tells clients nor journals.
    EXPECT_TRUE(link.calls.isEmpty());
    EXPECT_TRUE(folder.Read("Data/Objects.ServiceOut").isEmpty());
}

// A server publishes each step: to the clients, into the journal, and redraws the list.
TEST_F(Supervision, ServerPublishesBothStepsOfAPastPeriod)
{
    // As a server, each step also goes to the clients and into the journal, and the view redraws
    // the list after each item update.
    State().IsNetworkServer = true;
    const auto idCode = AddCode("1001");
    idCode->m_ServiceMode = 2;
    idCode->m_ServicePeriodBegin = DateValue::FromDateTime(QDateTime(QDate(2024, 3, 5), QTime(8, 0, 0)));
    idCode->m_ServicePeriodEnd = DateValue::FromDateTime(QDateTime(QDate(2024, 3, 5), QTime(11, 30, 0)));
    IDCodeSupervision::Pass();
    // Begin and end both lie before noon, so one pass takes mode 2 through 1 to 0.
    EXPECT_EQ(idCode->m_ServiceMode, 0);
    EXPECT_EQ(link.calls, QStringList({"SendServiceModeToClients Objects 1001 mode=1 2024-03-05T08:00:00 "
                                       "2024-03-05T11:30:00",
                                       "SendServiceModeToClients Objects 1001 mode=0 2024-03-05T08:00:00 "
                                       "2024-03-05T11:30:00"}));
    // Each step writes one journal line of code;mode;begin;end, with times as yyyyMMddhhmmss and a
    // CRLF at the end.
    EXPECT_EQ(folder.Read("Data/Objects.ServiceOut"),
              "1001;1;20240305080000;20240305113000\r\n1001;0;20240305080000;20240305113000\r\n");
    EXPECT_EQ(view.calls, QStringList({"UpdateIDCodeItem 1001 mode=1", "RedrawIDCodeList",
                                       "UpdateIDCodeItem 1001 mode=0", "RedrawIDCodeList"}));
}

}  // namespace
