/*
 * Names the language-text numbers that the port code passes to GetText and that log lines are
 * built from, grouped by where they are used. The values are keys into the loaded texts.
 */
#pragma once

#include <QtGlobal>

// Numbers of the language texts of the receiver ports' settings.
namespace PortTexts {

// TooManyPorts and PortWord form InitializePort's log line when a type has no free control index.
constexpr qint32 TooManyPorts = 1039;
constexpr qint32 PortWord = 1040;
constexpr qint32 TranslationNotLoaded = 1094;
constexpr qint32 PortNameInUse = 5710;

// Channels: opening, closing, socket events, reception.
constexpr qint32 ShutdownClose = 1024;
constexpr qint32 RemoteHost = 1025;
constexpr qint32 UnexpectedClose = 1026;
// The after-text of SocketLine in CloseSocketWithLine's unexpected-close line.
constexpr qint32 ToRemoteHost = 1027;
// Appended after the socket line of an unexpected close.
constexpr qint32 Closed = 1028;
constexpr qint32 Connected = 1029;
constexpr qint32 SocketError = 1030;
constexpr qint32 ReceiverPort = 1035;
constexpr qint32 GsmProtocol = 1038;
constexpr qint32 Opened = 1041;
// Logged by MarkTelegramReceived after ReceiverPort and the port description when a reported
// silence ends.
constexpr qint32 TelegramsBack = 1042;
// Logged when one line outgrows the receive buffer.
constexpr qint32 BufferOverflow = 1043;
constexpr qint32 OpenFailed = 1096;
constexpr qint32 UdpRemoteHost = 1130;
constexpr qint32 UdpUnexpectedClose = 1131;
constexpr qint32 EventQueueEmpty = 1133;
constexpr qint32 PortDisableRead = 1146;
constexpr qint32 DatagramRefused = 5720;
// Logged once, then not again until the alarm buffer has been empty.
constexpr qint32 InputDropped = 5730;
constexpr qint32 DecoderFailed = 5731;
constexpr qint32 VirtualReceiverFailed = 5736;

// Periodic service.
constexpr qint32 NoTelegramFor = 1036;
constexpr qint32 Seconds = 1037;
// Logged by SetClockInGoogolT1, followed by the port description.
constexpr qint32 ClockSet = 1044;
constexpr qint32 ExportNotAcknowledged = 1095;
constexpr qint32 StaleTextPurged = 1135;
constexpr qint32 ConfirmationFolderUnusable = 5732;

}  // namespace PortTexts
