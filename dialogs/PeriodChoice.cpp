/*
 * Holds one station-wide period choice, put back to its defaults whenever the station state is
 * reset.
 */
#include "dialogs/PeriodChoice.h"

#include "core/settings/StationReset.h"

namespace {

PeriodChoiceState& Instance()
{
    static PeriodChoiceState state;
    return state;
}

const StateResetRegistration registration([] { Instance() = PeriodChoiceState(); });

}  // namespace

PeriodChoiceState& PeriodChoice()
{
    return Instance();
}
