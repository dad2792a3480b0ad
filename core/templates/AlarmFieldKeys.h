#pragma once

#include <QString>
#include <QtGlobal>

// The event fields that templates name in square brackets. A key's index is also the column
// type of an alarm-list column, which is headed by the same language text.
namespace AlarmFieldKeys {

enum Field : int {
    Status,
    Repeated,
    Date,
    Time,
    AckDate,
    AckTime,
    ProtocolType,
    Prio,
    IdCode,
    TypeCode,
    AlarmCode,
    AlarmCodeToStore,
    ExtraText,
    TrPrio,
    TrTypeCode,
    TrIdCode,
    TrMapName,
    TrFile,
    RstTypeCode,
    FilePointer,
    SiaStatus,
    SiaAddress,
    SiaModifier,
    User,
    SentToCorvane,
    ArrivedDate,
    ArrivedTime,
    SmallComment,
    Originator,
    Number,
    PortDescription,
    ObjectComments,
    Customer,
    LineCardNumber,
    ObjectSpecificTypeCode,
    AlarmId,
    DateTime,
    AckDateTime,
    RstIdCode,
    ObjectInformation,
    Count
};

// The key in upper case, as templates write it without regard to case; empty outside the fields.
QString Key(int field);
// The field of a key given in upper case; -1 when it names none.
int FieldOf(const QString& upperCaseKey);
// The language text that heads the field in heading mode and in the alarm lists.
qint32 HeadingText(int field);

}  // namespace AlarmFieldKeys
