#include "core/settings/ConfigLoader.h"

void ReadConfigValues()
{
}
