#pragma once

class cAlarm;

// Restores and other reset events end the stored alarms that wait for them (status 2 or 3).
namespace ResetAssociation {

// Whether the new event resets the stored alarm: the alarm waits, belongs to the event's
// object (or names it as its reset object), translation and protocol, and the event's
// slot rule holds: SIA the event code is the alarm's reset type code and the zone agrees;
// Contact ID a restore (qualifier 3) of the same address of an alarm that waits; other
// slots the type code or the object is the alarm's reset type code or reset object.
bool Resets(const cAlarm& event, const cAlarm& stored);

}  // namespace ResetAssociation

// Ends every stored alarm that the event resets: by AutoAckResetEvents the alarm is
// acknowledged (moved to the acknowledged list) or marked reset, and rewritten; the event
// becomes closed or reset by AutoCloseResetEvents. An event from an alarm's reset object
// shows as that alarm's object. True when at least one stored alarm matched.
bool MatchWithStoredAlarms(cAlarm& Alarm);
