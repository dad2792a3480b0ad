#pragma once

#include <QtGlobal>

// The station's role on the station link, settled once per start from section [NetWork] of
// the station's own settings file.
namespace NetworkRole {

// Below 0 becomes 0, 1 to 999 become 1000.
qint32 BoundKeepAlive(qint32 ms);
// Below 100 becomes 100.
qint32 BoundTimeout(qint32 ms);

// The link keys into LinkConfig() (the keep-alive also into Config()), then IsNetworkClient
// or IsNetworkServer. A station with both addresses asks the operator when askForMode is set;
// a service is never a client and never asks.
void Decide(bool askForMode);

}  // namespace NetworkRole
