#include "intake/entry/AlarmEntryState.h"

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
