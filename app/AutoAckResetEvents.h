#pragma once

// The port timer's automatic acknowledgement: with AutoAckResetEvents 2 and no comment window
// open, every row of the unacknowledged list whose event waits at status 4 for longer than
// AutoAckResetEventsTimeout minutes (from its m_AckedTime) is acknowledged and moves to the
// acknowledged list. The lists are renumbered after the walk.
void AutoAckResetEvents();
