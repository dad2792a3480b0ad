/*
 * Reaches the station link through CallTarget, which holds the current implementation and falls
 * back to StandAloneStationLink.
 */
#include "core/calls/StationLinkCalls.h"

#include "core/calls/CallTarget.h"
#include "core/calls/StandAloneStationLink.h"

StationLinkCalls& StationLink()
{
    return CallTarget<StationLinkCalls, StandAloneStationLink>::Get();
}

void SetStationLink(StationLinkCalls* link)
{
    CallTarget<StationLinkCalls, StandAloneStationLink>::Set(link);
}
