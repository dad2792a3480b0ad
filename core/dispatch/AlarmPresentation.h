#pragma once

#include <memory>

class cAlarm;

// How a new open event is put before the operator, on a server or stand-alone station by the
// new-alarm dispatch and on a client by the event mirror of the station link.
namespace AlarmPresentation {

// Current event, main window to the front, comment, map and picture windows, sound request;
// each as the configuration asks.
void Present(const std::shared_ptr<const cAlarm>& alarm);
// Tab 0 and the event's row clicked, when the automatic tab is checked; not for an
// acknowledged event.
void SwitchToAlarmTab(const cAlarm& alarm);

}  // namespace AlarmPresentation
