#pragma once

class EventTexts;
class cAlarm;

// Prints one event as a page on the shared page printer, laid out by the template of
// [AlarmPagePrinter] with its "[Font...:value]" directives, when the event's translated
// priority and status are among those the settings name. Failures are skipped silently.
void PrintAlarmPage(const cAlarm& Alarm);
// The same with the page text taken from the event's shared texts.
void PrintAlarmPage(const cAlarm& Alarm, EventTexts& texts);
