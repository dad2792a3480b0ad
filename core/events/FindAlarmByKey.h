#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class cAlarm;

// The stored event of a list row's key ("K" + its record number); none when no stored event
// has that number. The first in store order wins.
std::shared_ptr<const cAlarm> FindAlarmByKey(const QString& key);
// The same for the record number itself.
std::shared_ptr<const cAlarm> FindAlarmByRecordNumber(qint32 number);
