#pragma once

class cAlarm;

// Reset events that arrive before the alarm they reset (two receivers, two paths) are held
// in the alarm entry's PendingResetEvents until that alarm is dispatched or
// UnAssociatedResetEventsTimeout seconds have passed; held events are not stored, shown,
// logged or forwarded meanwhile.
namespace HeldResetEvents {

// After the first status: held is what the ID-code scan found (the event resets another
// object and holding is on). An event that ends a stored alarm is not held; one whose reset
// target is in service is dispatched acknowledged. True: the event is to be held.
bool DecideHold(cAlarm& alarm, bool held, bool resetTargetInService);

// After every dispatched event: each held event that now ends a stored alarm is dispatched.
void Retry();

// The system timer's tick: each held event that ends a stored alarm, or whose time has run
// out, is dispatched. Nothing while holding is off.
void ReleaseDue();

// Orderly shutdown: every held event is dispatched (matched where its alarm is known), so
// no reset is lost.
void ReleaseAll();

}  // namespace HeldResetEvents
