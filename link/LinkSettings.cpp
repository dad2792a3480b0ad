#include "link/LinkSettings.h"

LinkSettings& LinkConfig()
{
    static LinkSettings settings;
    return settings;
}

void ResetLinkConfig()
{
    LinkConfig() = LinkSettings();
}
