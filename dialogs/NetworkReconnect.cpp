/*
 * Builds the reconnect window and drives it from a one-second timer. Each tick advances the
 * ReconnectSchedule, repaints the label in its blink colours and, when the schedule says an
 * attempt is due, runs the same attempt as the Reconnect button. An attempt that succeeds logs the
 * connection, synchronises the client and closes the window as accepted. One that fails puts the
 * label text back and leaves the window waiting for the next tick or click. Shutdown marks the
 * client link for shutdown and closes as rejected. The finished signal stops the timer, whichever
 * way the window closes.
 */
#include "dialogs/NetworkReconnect.h"

#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "link/client/ClientLinkState.h"
#include "link/LinkSettings.h"
#include "link/client/StationLinkClient.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

NetworkReconnect::NetworkReconnect(StationLinkClient& client, QWidget* parent)
    : QDialog(parent), m_client(client), m_schedule(LinkConfig().NetworkReconnectInterval)
{
    setObjectName("NetworkReconnect");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(GetText(1141));
    Label = new QLabel(GetText(1139), this);
    Label->setObjectName("Label");
    Label->setAlignment(Qt::AlignCenter);
    Label->setAutoFillBackground(true);
    Label->setMinimumSize(320, 48);
    Command_Reconnect = new QPushButton(GetText(1142), this);
    Command_Reconnect->setObjectName("Command_Reconnect");
    Command_Shutdown = new QPushButton(GetText(1143), this);
    Command_Shutdown->setObjectName("Command_Shutdown");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command_Reconnect);
    buttons->addWidget(Command_Shutdown);
    layout->addLayout(buttons);

    Timer_Reconnect = new QTimer(this);
    Timer_Reconnect->setInterval(ReconnectSchedule::TickMs);
    connect(Timer_Reconnect, &QTimer::timeout, this, &NetworkReconnect::Timer_Reconnect_Timer);
    connect(Command_Reconnect, &QPushButton::clicked, this, &NetworkReconnect::Command_Reconnect_Click);
    connect(Command_Shutdown, &QPushButton::clicked, this, &NetworkReconnect::Command_Shutdown_Click);
    connect(this, &QDialog::finished, Timer_Reconnect, &QTimer::stop);
    Timer_Reconnect->start();
}

void NetworkReconnect::ShowBlink()
{
    QPalette palette = Label->palette();
    const bool alarmed = m_schedule.Alarmed();
    // Off-phase the label takes its own palette's button colours, so it alternates between white
    // on red and the button look once a second.
    palette.setColor(QPalette::WindowText, alarmed ? QColor(Qt::white) : palette.color(QPalette::ButtonText));
    palette.setColor(QPalette::Window, alarmed ? QColor(Qt::red) : palette.color(QPalette::Button));
    Label->setPalette(palette);
}

void NetworkReconnect::Timer_Reconnect_Timer()
{
    const bool due = m_schedule.Tick();
    ShowBlink();
    if (!due || m_attempting)
        return;
    // The timer stops during the attempt so that no tick lands while it waits with events running.
    // It restarts only while the connection is still lost and the window still shown, so a success
    // that closed the window leaves the timer stopped.
    Timer_Reconnect->stop();
    Command_Reconnect_Click();
    if (State().ConnectionLost && isVisible())
        Timer_Reconnect->start();
}

void NetworkReconnect::Command_Reconnect_Click()
{
    if (m_attempting)
        return;
    m_attempting = true;
    // While the attempt runs the label shows its own text; a failure puts back the text the window
    // opened with.
    Label->setText(GetText(1140));
    if (!m_client.ReconnectNetworkClient()) {
        Label->setText(GetText(1139));
        m_attempting = false;
        return;
    }
    // Disabling the whole window keeps both buttons out of reach while the client logs and
    // synchronises.
    setEnabled(false);
    m_client.LogConnected();
    m_client.Synchronise();
    m_attempting = false;
    done(Accepted);
}

void NetworkReconnect::Command_Shutdown_Click()
{
    ClientLink().ClientShutdownRequested = true;
    done(Rejected);
}
