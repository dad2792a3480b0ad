/*
 * Keeps every port hook in one function-local static, made on first use and reached only through
 * Instance(). Telegram parsers are keyed by message format, while the modem line handler, periodic
 * service and HTTP poller are single slots that a new registration replaces. Reset swaps in an
 * empty set, and it is registered with the station's state reset at static initialization.
 */
#include "ports/port/PortHooks.h"
#include "core/settings/StationReset.h"

#include <QHash>

namespace PortHooks {

namespace {

struct Hooks {
    // One parser per message format; QHash::insert replaces an earlier parser of the same format.
    QHash<int, TelegramParser> parsers;
    ModemLineHandler modemLineHandler;
    PortService portService;
    HttpPoller httpPoller;
};

Hooks& Instance()
{
    static Hooks hooks;
    return hooks;
}

}  // namespace

void SetTelegramParser(int messageFormat, TelegramParser parser)
{
    // An empty function unregisters the format instead of storing a parser that cannot be called.
    if (parser)
        Instance().parsers.insert(messageFormat, std::move(parser));
    else
        Instance().parsers.remove(messageFormat);
}

const TelegramParser* FindTelegramParser(int messageFormat)
{
    const auto found = Instance().parsers.constFind(messageFormat);
    // The pointer points into the hash and is only valid until the next insert, remove or Reset,
    // which is why ParseTelegrams copies the function before calling it.
    return found == Instance().parsers.constEnd() ? nullptr : &found.value();
}

void SetModemLineHandler(ModemLineHandler handler)
{
    Instance().modemLineHandler = std::move(handler);
}

const ModemLineHandler& GetModemLineHandler()
{
    return Instance().modemLineHandler;
}

void SetPortService(PortService service)
{
    Instance().portService = std::move(service);
}

const PortService& GetPortService()
{
    return Instance().portService;
}

void SetHttpPoller(HttpPoller poller)
{
    Instance().httpPoller = std::move(poller);
}

const HttpPoller& GetHttpPoller()
{
    return Instance().httpPoller;
}

void Reset()
{
    // A fresh Hooks clears every parser and empties the three single slots.
    Instance() = Hooks();
}

}  // namespace PortHooks

namespace {
const StateResetRegistration resetRegistration(&PortHooks::Reset);
}  // namespace
