#pragma once

#include "platform/DateValue.h"

// The period the service menu proposes to the period dialog and the one chosen there; it
// keeps the last chosen period between uses, station-wide.
struct PeriodChoiceState {
    DateValue PeriodBegin;
    DateValue PeriodEnd;
    // Set only when the dialog closed with OK.
    bool PeriodChosen = false;
};

PeriodChoiceState& PeriodChoice();
