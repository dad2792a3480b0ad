#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>

class cAlarm;

// The stored event of a list row's key ("K" + its record number); none when no stored event
// has that number. The first in store order wins.
std::shared_ptr<cAlarm> FindAlarmByKey(const QString& key);
// The same for the record number itself.
std::shared_ptr<cAlarm> FindAlarmByRecordNumber(qint32 number);
// Every stored event by its record number, the first in store order for a number: for
// callers that look up many keys in one go.
QHash<qint32, std::shared_ptr<cAlarm>> StoredEventsByRecordNumber();
