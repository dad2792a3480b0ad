#pragma once

#include "intake/translations/IDCodeCollection.h"
#include "intake/translations/TypeCodeCollection.h"

#include "platform/DateValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

// One translation: an ID-code file and a type-code file of one name, the layout of the
// received code text, and their entries.
class cTranslate {
public:
    // The name as first asked for: the file names without extension.
    QString m_FileName;
    // Last-modified times of the files when they were last read; the zero date until then.
    DateValue m_FileTimeStampIDCode;
    DateValue m_FileTimeStampTypeCode;

    // Where each part stands in a received code text: 1-based start and length.
    qint16 m_IdCode_Format_StartPos = 1;
    qint16 m_IdCode_Format_Length = 0;
    qint16 m_TypeCode_Format_StartPos = 1;
    qint16 m_TypeCode_Format_Length = 0;
    qint16 m_Prio_Format_StartPos = 1;
    qint16 m_Prio_Format_Length = 0;
    qint16 m_Group_Format_StartPos = 0;
    qint16 m_Group_Format_Length = 0;
    qint16 m_Zone_Format_StartPos = 0;
    qint16 m_Zone_Format_Length = 0;

    IDCodeCollection m_IdCodes;
    TypeCodeCollection m_TypeCodes;

    // Set while a refresh has not yet confirmed the translation; its files are read only then.
    bool m_IsToBeDeleted = false;
};
