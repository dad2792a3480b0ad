#pragma once

// The port timer's automatic acknowledgement: with AutoAckResetEvents 2 and no comment window
// open, every stored event that waits at status 4 for longer than AutoAckResetEventsTimeout
// minutes (from its m_AckedTime) is acknowledged, in the store's order, and so moves to the
// acknowledged list. The lists are renumbered after the pass.
void AutoAckResetEvents();
