#pragma once

#include "dialogs/ReconnectSchedule.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class StationLinkClient;

// Shown modally while a client's link to its server is lost: blinks, retries every
// NetworkReconnectInterval ms, and offers to reconnect now or to shut the client down.
class NetworkReconnect : public QDialog {
    Q_OBJECT
public:
    NetworkReconnect(StationLinkClient& client, QWidget* parent = nullptr);

    void Timer_Reconnect_Timer();
    // One attempt; a successful one resynchronises the client and closes the window.
    void Command_Reconnect_Click();
    void Command_Shutdown_Click();

    QLabel* Label;
    QPushButton* Command_Reconnect;
    QPushButton* Command_Shutdown;
    QTimer* Timer_Reconnect;

private:
    void ShowBlink();

    StationLinkClient& m_client;
    ReconnectSchedule m_schedule;
    // An attempt waits with events running; a second one must not start inside it.
    bool m_attempting = false;
};
