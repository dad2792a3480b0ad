#pragma once

#include "ports/decoders/ScanMemory.h"
#include "ports/port/PortTables.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

// What the port has received and not yet handed on: the line buffer, the decoder's undecoded
// text, the pieces waiting for their decoding pass, and the watch of a running modem command.
struct PortInputState {
    // Always PortTables::ReceiveBufferSize bytes.
    QByteArray m_ReceiveBuffer = QByteArray(PortTables::ReceiveBufferSize, '\0');
    qint16 m_ReceiveCount = 0;
    // Received bytes the decoder has not used yet, one byte per character.
    QByteArray m_AlarmBuffer;
    // What the decoder's earlier passes over m_AlarmBuffer found out.
    ScanMemory m_AlarmBufferScan;
    // Line-mode reception also keeps the raw text in m_AlarmBuffer.
    bool m_CaptureReceivedText = false;
    float m_LastReceiveTimer = 0.0f;  // seconds since midnight

    QList<QByteArray> m_PendingPieces;
    qsizetype m_PendingBytes = 0;
    // Dropped input is logged once until the decoder has caught up again.
    bool m_InputDroppedLogged = false;
    bool m_DecodePosted = false;
    bool m_Decoding = false;
    // Datagrams from other hosts than the one the settings name.
    qint32 m_RefusedDatagrams = 0;

    qint16 m_ResponseMask = 0;
    std::array<QString, 4> m_ExpectedResponses;
    QString m_AbortResponse;
};
