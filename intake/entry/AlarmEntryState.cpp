/*
 * Keeps one process-wide AlarmEntryState, built on first use. The registration lets the station
 * reset replace it with an empty one.
 */
#include "intake/entry/AlarmEntryState.h"
#include "core/settings/StationReset.h"

namespace {
AlarmEntryState& Instance()
{
    static AlarmEntryState state;
    return state;
}
}  // namespace

AlarmEntryState& EntryState()
{
    return Instance();
}

void ResetEntryState()
{
    Instance() = AlarmEntryState();
}

namespace {
const StateResetRegistration resetEntryStateRegistration(&ResetEntryState);
}  // namespace
