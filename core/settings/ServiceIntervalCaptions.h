#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The "logging only" items of the ID-code popup menu, from the comma list of minutes in
// ServiceIntervals: one caption per interval, in order, for items 1, 2, ... (item 0, without
// end, and the extra item after the last have captions of their own).
QStringList ServiceIntervalCaptions(const QString& serviceIntervals);

// Days, hours and minutes of a count of minutes in language texts, "" for 0.
QString ServiceDurationText(qint32 minutes);
