#pragma once

#include <memory>

class cAlarm;

// The one way of every new event into the station: marks it as a repeat of a stored open
// event, settles its final status, then writes the alarm-file line, forwards it (Corvane,
// Tarvik, message queue), stores it (not on a client station), sends it to the client
// stations, appends it to Alarms with its list row, writes the alarm, type and object logs,
// and for an open event raises the windows, requests sound and relay and prints it on the
// line printer; last, the page printer. Never waits; a failed step is skipped.
void ProcessNewAlarm(const std::shared_ptr<cAlarm>& Alarm);
