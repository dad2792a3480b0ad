#include "core/dispatch/DispatchState.h"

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
