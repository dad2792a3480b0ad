#pragma once

#include <memory>

class cAlarm;

// Reset events that arrive before the alarm they reset (two receivers, two paths) are held
// in the alarm entry's PendingResetEvents until that alarm is dispatched or
// UnAssociatedResetEventsTimeout seconds have passed; held events are not stored, shown,
// logged or forwarded meanwhile. The receiver has its answer and has dropped the telegram,
// so a server or stand-alone station keeps each held event in a file of its own until its
// stored record is on the disk (HeldEventFiles).
namespace HeldResetEvents {

// After the first status: held is what the ID-code scan found (the event resets another
// object and holding is on). An event that ends a stored alarm is not held; one whose reset
// target is in service is dispatched acknowledged. True: the event is to be held.
bool DecideHold(cAlarm& alarm, bool held, bool resetTargetInService);

// The event joins the held ones, its file written before its telegram is answered. One whose
// file cannot be written is not held: its telegram is refused, and the resend brings it back.
// At HeldResetEventsBound the oldest held event is released first, logged once until there is
// room again.
void Hold(const std::shared_ptr<cAlarm>& alarm);

// After every dispatched event: each held event that now ends a stored alarm is dispatched.
void Retry();

// The system timer's tick: each held event that ends a stored alarm, or whose time has run
// out, is dispatched. Nothing while holding is off.
void ReleaseDue();

// Orderly shutdown: every held event is dispatched (matched where its alarm is known), so an
// orderly stop leaves none held.
void ReleaseAll();

// At start-up, once the store has loaded and before the ports open: the events a run left
// held are held again in their order, with their arrival times, so their time-out still
// counts from their arrival. One the store already holds (released, stored, and the run
// ended before its file went) is dropped. With holding now off they are dispatched at once.
void Load();

}  // namespace HeldResetEvents
