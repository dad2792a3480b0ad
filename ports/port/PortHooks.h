#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>

class cPort;

// Where a port hands its work on: the telegram decoder of each message format, the modem
// line handler, the periodic service and the virtual receivers' polling. The units that do
// that work register here; what has no handler yet is left as it is (undecoded text stays in
// the port's m_AlarmBuffer, an HTTP port polls nothing).
namespace PortHooks {

// One received piece of a block-mode port.
using TelegramParser = std::function<void(cPort& port, const QByteArray& received)>;
// One received line of a line-mode port, carriage returns removed, never empty.
using ModemLineHandler = std::function<void(cPort& port, const QByteArray& line)>;
// The end of every supervision step that was not skipped.
using PortService = std::function<void(cPort& port, bool portIsOpen, qint32 timerInterval)>;
// Every tick of the HTTP timer, with its interval (ms).
using HttpPoller = std::function<void(cPort& port, qint32 timerInterval)>;

void SetTelegramParser(int messageFormat, TelegramParser parser);
const TelegramParser* FindTelegramParser(int messageFormat);

void SetModemLineHandler(ModemLineHandler handler);
const ModemLineHandler& GetModemLineHandler();

void SetPortService(PortService service);
const PortService& GetPortService();

void SetHttpPoller(HttpPoller poller);
const HttpPoller& GetHttpPoller();

// No handlers, for tests.
void Reset();

}  // namespace PortHooks
