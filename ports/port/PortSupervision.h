#pragma once

#include <QtGlobal>

// The port timer's work on the receiver ports, once per tick: each port in creation order is
// opened and serviced, or kept closed while it follows a Corvane link that is down. Nothing
// while the station shuts down. timerInterval is the timer's interval in milliseconds.
void SupervisePorts(qint32 timerInterval);

// Shutdown, after ShuttingDown is set: the answers waiting for the disk sent once the store is
// synced, then every port's channel closed, in creation order.
void ClosePorts();
