#pragma once

// Whom a server station's frame goes to; the link's sending takes them from here.
namespace LinkSendMode {
constexpr int ToOneClient = 1;
constexpr int ToAllClients = 2;
constexpr int ToAllOtherClients = 3;
}  // namespace LinkSendMode
