#include "core/settings/StationReset.h"

#include "platform/Clock.h"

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
    Clock::SetSource({});
    for (void (*reset)() : Resets())
        reset();
}
