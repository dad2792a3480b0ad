#pragma once

#include <QtGlobal>

// The intervals of the port's periodic service: clock telegrams, the export queue, the
// silence watchdog and the purge of undecoded text.
struct PortServiceSettings {
    qint32 m_SetTimeInterval = 0;                   // seconds (minutes in the file); 0 or less off
    qint32 m_KDM600ExportTestTelegramInterval = 0;  // seconds; 0 or less off
    qint32 m_TestTelegramInterval = 0;              // seconds; 0 or less off
    qint32 m_AutoPurgeBufferTime = 0;               // milliseconds (seconds in the file)
    qint32 m_KDM600ExportRetries = 0;
    qint32 m_KDM600ExportTimeout = 0;  // seconds (milliseconds in the file)
};
