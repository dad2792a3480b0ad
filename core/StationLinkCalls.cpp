/*
 * Keeps the station link that SetStationLink names; StationLink() returns it, else a static
 * default object.
 */
#include "StationLinkCalls.h"

namespace {
StationLinkCalls* Current = nullptr;
}  // namespace

StationLinkCalls& StationLink()
{
    static StationLinkCalls nothing;
    return Current ? *Current : nothing;
}

void SetStationLink(StationLinkCalls* link)
{
    Current = link;
}
