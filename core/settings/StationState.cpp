/*
 * Holds the one shared StationState, sets it back to defaults through the station reset list, and
 * lowers its shared wait countdown.
 */
#include "core/settings/StationState.h"
#include "core/settings/StationReset.h"

namespace {
StationState& StationStateInstance()
{
    static StationState state;
    return state;
}
}  // namespace

StationState& State()
{
    return StationStateInstance();
}

void ResetState()
{
    StationStateInstance() = StationState();
}

void LowerWaitSeconds(int intervalMs)
{
    StationState& state = StationStateInstance();
    // For example, 0.25 s left and a 100 ms tick leave 0.15 s; a further 200 ms tick goes below
    // zero and is clamped to 0.
    if (state.WaitSecondsLeft > 0.0f)
        state.WaitSecondsLeft -= float(intervalMs) / 1000.0f;
    // A negative countdown would keep its wait from ever ending.
    if (state.WaitSecondsLeft < 0.0f)
        state.WaitSecondsLeft = 0.0f;
}

namespace {
const StateResetRegistration resetStateRegistration(&ResetState);
}  // namespace
