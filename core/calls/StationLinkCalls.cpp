#include "core/calls/StationLinkCalls.h"

#include "core/calls/CallTarget.h"

StationLinkCalls& StationLink()
{
    return CallTarget<StationLinkCalls>::Get();
}

void SetStationLink(StationLinkCalls* link)
{
    CallTarget<StationLinkCalls>::Set(link);
}
