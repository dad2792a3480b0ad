#include "core/settings/StationReset.h"

#include "platform/Clock.h"
#include "platform/CommPort.h"
#include "platform/Winsock.h"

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
    // The platform layer's own state: it cannot register with this layer.
    Winsock::DropConnectionRequests();
    CommPort::SetSettingsFile(QString());
    for (void (*reset)() : Resets())
        reset();
}
