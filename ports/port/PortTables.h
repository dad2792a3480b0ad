#pragma once

#include <QString>
#include <QtGlobal>

// The fixed tables of the receiver ports: port types and message formats.
namespace PortTables {

// The values of m_PortType; the words of the settings file are "RS232", "TCPC", "TCPS", "FILE",
// "UDP", "HTTP" and "POP3".
enum PortType : qint16 { Rs232 = 0, TcpClient = 1, TcpServer = 2, File = 3, Udp = 4, Http = 5, Pop3 = 6 };

// Each control array has this many elements, so at most this many ports of one type.
constexpr int MaxPortsPerType = 8;
constexpr int ReceiveBufferSize = 4096;
// Undecoded text a port keeps, and received bytes waiting for their decoding: a peer that
// sends without end, or faster than the station decodes, makes neither grow beyond these.
constexpr int AlarmBufferLimit = 65536;
constexpr int PendingInputLimit = 1048576;
// What one posted decoding pass hands to the decoder; the rest waits for the next pass.
constexpr int DecodeBytesPerPass = 16384;

// The type of a PortType word (trimmed, any case); -1 for a word not in the table.
qint16 PortTypeOfWord(const QString& word);

// Display name and receive mode of a message format 0 to 11.
QString MessageFormatText(int messageFormat);
bool IsBlockMode(int messageFormat);

}  // namespace PortTables
