#pragma once

#include <QString>
#include <QtGlobal>

// Folders, role and run-time flags that start-up fixes and the whole station reads.
// Folders end in "/".
struct StationState {
    QString DataFolder;
    QString SharedFolder;
    QString ProgramFolder;

    bool IsNetworkClient = false;
    bool IsNetworkServer = false;
    // A client's rights from its login: 1 handles alarms and lists, 2 also edits translations.
    qint16 UserLevel = 0;
    bool RunAsService = false;
    bool NoServerShare = false;
    // The station link is down: the share probe, the connection or the listen failed, or a client lost its server.
    bool ConnectionLost = false;
    bool SpeedUpAliveTest = false;
    // "/NOBCOL": the alarm lists are never coloured by state.
    bool NoBackColor = false;
    bool MainWindowLoaded = false;
    bool ShuttingDown = false;
    // The program closes itself after a failed start: the close asks nothing and takes no shutdown step.
    bool ClosingByProgram = false;
    // The last step of the shutdown: the port timer ends the program at its next tick.
    bool QuitRequested = false;

    // Shared countdown of every wait; the 100 ms timer lowers it.
    float WaitSecondsLeft = 0.0f;
    qint16 DebugSourceNameWidth = 0;

    qint32 AlarmLogCopyCountdown = 0;
    bool RelayRequested = false;
    qint16 SoundState = 0;
    // New alarms that asked for the sound, counted: a command that silences at its end keeps a
    // request made while it ran.
    quint32 SoundRequests = 0;
    bool RenumberPending = false;
    // Rows of the unacknowledged or acknowledged list changed; the 100 ms timer refreshes it.
    bool UnackedListChanged = false;
    bool AckedListChanged = false;
    qint32 TarvikReconnectCountdown = 0;
};

// Values of SoundState.
namespace SoundStates {
constexpr qint16 Silent = 0;
constexpr qint16 PlayOnceAsked = 1;
constexpr qint16 PlayingOnce = 2;
constexpr qint16 RepeatAsked = 3;
constexpr qint16 Repeating = 4;
}  // namespace SoundStates

StationState& State();

// Back to a fresh state, for tests.
void ResetState();

// What the 100 ms timer does to the shared wait countdown.
void LowerWaitSeconds(int intervalMs);
