#pragma once

#include <QString>
#include <QtGlobal>

// How often part stands in text, letters compared without regard to case, occurrences
// not overlapping; 0 when either is empty.
qint16 CountSubstring(const QString& text, const QString& part);
