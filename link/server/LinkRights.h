#pragma once

#include <QtGlobal>

// The user level a client's command needs at the server: event changes, alive-test restarts,
// service modes, Corvane messages and file writes need level 1; requests that only read need none.
namespace LinkRights {

qint32 RequiredLevel(int code);

}  // namespace LinkRights
