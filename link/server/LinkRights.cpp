/*
 * Maps a command code to the user level it needs.
 */
#include "link/server/LinkRights.h"

#include "link/wire/StationLinkCommand.h"

namespace LinkRights {

qint32 RequiredLevel(int code)
{
    switch (static_cast<StationLinkCommand>(code)) {
    case StationLinkCommand::OLDEVENT:
    case StationLinkCommand::SENDTOCORVANE:
    case StationLinkCommand::RESETALIVETESTTIMER:
    case StationLinkCommand::SETSERVICEMODE:
    case StationLinkCommand::WRITETEXTFILE:
        return 1;
    // Every other code, including one that names no command, needs no level, so Permitted lets it
    // through.
    default:
        return 0;
    }
}

}  // namespace LinkRights
