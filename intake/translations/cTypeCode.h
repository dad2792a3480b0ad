#pragma once

#include <QString>
#include <QtGlobal>

// One event kind: a data line of a translation's type-code file.
class cTypeCode {
public:
    QString m_TypeCode;  // case as written
    qint16 m_Prio = 0;
    QString m_Name;
    QString m_ResetTypeCode;
};
