/*
 * Maps a command code to its name as text, for every command the StationLinkCommand enum names in
 * this switch. A code outside 0 to 255 is refused before it is cast, so the cast only ever sees a
 * byte value. A byte with no case here falls out of the switch to the same "Unknown" text, with
 * the number in brackets. A new command added to the enum needs its own case here, or its name
 * shows as unknown.
 */
#include "link/wire/StationLinkCommand.h"

QString CommandWord(int code)
{
    // A code of 300 gives "Unknown (300)" here without reaching the cast.
    if (code < 0 || code > 255)
        return QStringLiteral("Unknown (%1)").arg(code);
    // The switch has no default, so byte values the enum does not name fall through to the last
    // return.
    switch (static_cast<StationLinkCommand>(code)) {
    case StationLinkCommand::KEEPALIVE: return QStringLiteral("KEEPALIVE");
    case StationLinkCommand::TRANSLATION: return QStringLiteral("TRANSLATION");
    case StationLinkCommand::PORTTREE: return QStringLiteral("PORTTREE");
    case StationLinkCommand::CLOSEPENDING: return QStringLiteral("CLOSEPENDING");
    case StationLinkCommand::INITIALDATA: return QStringLiteral("INITIALDATA");
    case StationLinkCommand::INITIALEVENT: return QStringLiteral("INITIALEVENT");
    case StationLinkCommand::OLDEVENT: return QStringLiteral("OLDEVENT");
    case StationLinkCommand::NEWEVENT: return QStringLiteral("NEWEVENT");
    case StationLinkCommand::ALLEVENTS: return QStringLiteral("ALLEVENTS");
    case StationLinkCommand::SENDTOCORVANE: return QStringLiteral("SENDTOCORVANE");
    case StationLinkCommand::REMOVEPORTTREE: return QStringLiteral("REMOVEPORTTREE");
    case StationLinkCommand::REMOVETRANSLATIONS: return QStringLiteral("REMOVETRANSLATIONS");
    case StationLinkCommand::RESETALIVETESTTIMER: return QStringLiteral("RESETALIVETESTTIMER");
    case StationLinkCommand::SETSERVICEMODE: return QStringLiteral("SETSERVICEMODE");
    case StationLinkCommand::UPDATEIDCODE: return QStringLiteral("UPDATEIDCODE");
    case StationLinkCommand::LOGIN: return QStringLiteral("LOGIN");
    case StationLinkCommand::LOGOUT: return QStringLiteral("LOGOUT");
    case StationLinkCommand::READTEXTFILE: return QStringLiteral("READTEXTFILE");
    case StationLinkCommand::WRITETEXTFILE: return QStringLiteral("WRITETEXTFILE");
    case StationLinkCommand::FILEDATETIMESTAMP: return QStringLiteral("FILEDATETIMESTAMP");
    case StationLinkCommand::SCANFORFILES: return QStringLiteral("SCANFORFILES");
    case StationLinkCommand::READBINARYFILE: return QStringLiteral("READBINARYFILE");
    case StationLinkCommand::SERVERISSHUTTINGDOWN: return QStringLiteral("SERVERISSHUTTINGDOWN");
    }
    // Reached by byte values without a case, for example a code the enum does not name.
    return QStringLiteral("Unknown (%1)").arg(code);
}
