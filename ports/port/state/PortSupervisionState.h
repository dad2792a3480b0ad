#pragma once

#include "platform/DateValue.h"

#include <QString>
#include <QtGlobal>

// Where the opening and supervision of the port's channel stand.
struct PortSupervisionState {
    bool m_WeAreInError = false;
    qint32 m_ReopenCountdown = 0;  // milliseconds
    bool m_OpenPortBusy = false;
    bool m_FileScanIsAlreadyInitialized = false;
    bool m_PleaseCheckForFile = false;
    bool m_HTTPIsAlreadyInitialized = false;
    bool m_POP3MessageFileScanIsAlreadyInitialized = false;
    // The settings file's time when m_PortDisable was read.
    DateValue m_SettingsFileTime;
    QString m_PortDisable;
};
