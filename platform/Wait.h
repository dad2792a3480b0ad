#pragma once

#include <functional>

// Waits that keep the event loop running: handlers can run (and re-enter) meanwhile.
namespace Wait {

// Lets pending events run once.
void PumpEvents();

// Sleeps stepMs, then lets events run; repeats until done() or timeoutMs has passed
// (a negative timeout waits without end). True when done() became true.
bool Until(const std::function<bool()>& done, int timeoutMs, int stepMs = 10);

// Sleeps without letting events run.
void Sleep(int ms);

}  // namespace Wait
