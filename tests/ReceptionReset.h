#pragma once

#include "core/events/EventStore.h"
#include "intake/entry/AlarmEntryState.h"
#include "intake/translations/TranslationState.h"
#include "ports/port/PortChannels.h"
#include "ports/port/PortHooks.h"
#include "ports/port/PortRegistry.h"

// Everything reception leaves behind: channels, ports, decoders, stored events, the entry's
// state and the translations. Free of test-framework headers, so benchmarks use it too.
inline void ResetReception()
{
    ResetChannels();
    ResetPortData();
    PortHooks::Reset();
    ResetEventStore();
    ResetEntryState();
    ResetTranslationData();
}
