/*
 * Returns the platform layer's process-wide settings and caches to their empty state, one module
 * after another, so later use starts without leftover state.
 */
#include "platform/PlatformReset.h"

#include "platform/Clock.h"
#include "platform/CommPort.h"
#include "platform/PathResolver.h"
#include "platform/Profile.h"
#include "platform/SupportLibrary.h"
#include "platform/Winsock.h"

void ResetPlatformState()
{
    Clock::SetSource({});
    Winsock::DropConnectionRequests();
    CommPort::SetSettingsFile(QString());
    Profile::ForgetCachedFiles();
    PathResolver::ForgetListings();
    SupportLibrary::SetFolder(QString());
}
