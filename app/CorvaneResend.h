#pragma once

// With CorvaneDelayAndWaitForAck set, new events wait that many seconds before they go to
// Corvane; every 10 seconds the due ones are sent, and with retries on a failed one is tried
// again at the next pass. A client station sends nothing.
namespace CorvaneResend {

void Tick(int intervalMs);
// One walk over the stored events.
void Pass();

}  // namespace CorvaneResend
