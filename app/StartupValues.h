#pragma once

// The configuration values that the start-up bounds or derives after they are read:
// the small-comment size, the list limit, the statuses passed to Corvane, the alarm log's
// default name and the Corvane delay.
void SettleConfigValues();
void SettleCorvaneDelay();
