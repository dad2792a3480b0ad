/*
 * One process-wide link state, made on first use and set back to its defaults on every station
 * reset.
 */
#include "link/client/ClientLinkState.h"

#include "core/settings/StationReset.h"

ClientLinkState& ClientLink()
{
    static ClientLinkState state;
    return state;
}

void ResetClientLink()
{
    ClientLink() = ClientLinkState();
}

namespace {
const StateResetRegistration resetClientLinkRegistration(&ResetClientLink);
}  // namespace
