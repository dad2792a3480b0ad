#pragma once

#include <QString>
#include <QtGlobal>

// A list row's key: "K" followed by a number (an event's record number, an ID code's position).
QString ListKeyOf(qint32 number);
// The number a row's key names; 0 for a key without one.
qint32 NumberOfListKey(const QString& key);
