/*
 * Holds the one process-wide ConfigValues, built on first use, and registers ResetConfig so a
 * station reset returns it to its defaults.
 */
#include "core/settings/ConfigValues.h"
#include "core/settings/StationReset.h"

namespace {
ConfigValues& Instance()
{
    static ConfigValues values;
    return values;
}
}  // namespace

ConfigValues& Config()
{
    return Instance();
}

void ResetConfig()
{
    Instance() = ConfigValues();
}

namespace {
const StateResetRegistration resetConfigRegistration(&ResetConfig);
}  // namespace
