#pragma once

// A stop that ends whatever holds the program's own thread (a device that blocks, a peer
// that never answers): once armed, the process ends after the limit unless it has ended by
// itself first. The watcher is a thread of its own, so it runs while the main thread cannot.
namespace StopDeadline {

// Starts the watcher (once per process) with the limit and the exit status of a stop that
// overran it.
void Start(int limitMs, int overdueExitCode);

// The stop has begun; the limit counts from the first call, or from Start when the stop began
// before it. Safe inside a signal handler.
void Arm() noexcept;

// The program ends by itself: the watcher no longer ends it.
void Disarm() noexcept;

}  // namespace StopDeadline
