#include "core/settings/StationReset.h"

#include "platform/PlatformReset.h"

#include <vector>

namespace {

std::vector<void (*)()>& Resets()
{
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

StateResetRegistration::StateResetRegistration(void (*reset)())
{
    Resets().push_back(reset);
}

void ResetStationState()
{
    // The platform layer's own state: it cannot register with this layer.
    ResetPlatformState();
    for (void (*reset)() : Resets())
        reset();
}
