#pragma once

#include "ports/ConfirmationFile.h"
#include "ports/decoders/c26ByteTelegram.h"

#include "platform/DateValue.h"

#include <QList>

#include <memory>

// What the port's periodic service remembers between its runs: when it last did each duty,
// the receiver's silence, and the export queue.
struct PortServiceState {
    DateValue m_LastClockTelegram;
    DateValue m_LastExportTransmission;
    DateValue m_LastValidTelegram;
    bool m_HaventReceivedTestTelegram = false;
    bool m_ConfirmationFolderLogged = false;
    // The confirmation file read last, while its events go to the disk.
    std::shared_ptr<ConfirmationFile::Progress> m_ConfirmationFile = std::make_shared<ConfirmationFile::Progress>();
    // Export telegrams waiting to go out on a port of message format 5, first first.
    QList<c26ByteTelegram> m_26ByteTelegramsToSend;
};
