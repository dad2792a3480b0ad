/*
 * Holds the one DispatchState behind Dispatch() and hands ResetDispatchState to
 * StateResetRegistration during static initialisation.
 */
#include "core/dispatch/DispatchState.h"
#include "core/settings/StationReset.h"

namespace {
DispatchState Current;
}  // namespace

DispatchState& Dispatch()
{
    return Current;
}

void ResetDispatchState()
{
    Current = DispatchState();
}

namespace {
const StateResetRegistration resetDispatchStateRegistration(&ResetDispatchState);
}  // namespace
