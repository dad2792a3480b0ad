#pragma once

#include <QString>

class cAlarm;

// The line that a forwarding link (Corvane, Tarvik) sends for one event: the template
// expanded with the dates "YYYY-MM-DD" and times "HH:NN:SS", then one LF. CR and LF inside
// the event's values become blanks, so a value never breaks the line; the template's own
// characters ("[13]") stay.
QString ForwardingMessage(const QString& Template, const cAlarm& alarm);
