#include "core/settings/ConfigValues.h"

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
