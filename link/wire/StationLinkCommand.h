#pragma once

#include <QString>
#include <QtGlobal>

// The command codes of the station link, the first byte of every frame.
enum class StationLinkCommand : quint8 {
    KEEPALIVE = 0,
    TRANSLATION = 2,
    PORTTREE = 3,
    CLOSEPENDING = 4,
    INITIALDATA = 5,
    INITIALEVENT = 6,
    OLDEVENT = 7,
    NEWEVENT = 8,
    ALLEVENTS = 9,
    SENDTOCORVANE = 10,
    REMOVEPORTTREE = 11,
    REMOVETRANSLATIONS = 12,
    RESETALIVETESTTIMER = 13,
    SETSERVICEMODE = 14,
    UPDATEIDCODE = 15,
    LOGIN = 16,
    LOGOUT = 17,
    READTEXTFILE = 18,
    WRITETEXTFILE = 19,
    FILEDATETIMESTAMP = 20,
    SCANFORFILES = 21,
    READBINARYFILE = 22,
    SERVERISSHUTTINGDOWN = 99,
};

constexpr int CodeOf(StationLinkCommand command)
{
    return static_cast<int>(command);
}

// The command's word in the traffic log; "Unknown (" code ")" for a code without one.
QString CommandWord(int code);
