/*
 * Holds the single LinkSettings instance and registers a reset that restores its defaults.
 */
#include "link/LinkSettings.h"

#include "core/settings/StationReset.h"

LinkSettings& LinkConfig()
{
    static LinkSettings settings;
    return settings;
}

void ResetLinkConfig()
{
    LinkConfig() = LinkSettings();
}

namespace {
const StateResetRegistration resetLinkConfigRegistration(&ResetLinkConfig);
}  // namespace
