#pragma once

#include "platform/DateValue.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The values inside station-link payloads, back to back without separators: Integer (2 bytes),
// Long (4 bytes, never negative), short string (Integer length + bytes), long string (Long
// length + bytes) and date (six Integers). Text travels one ANSI byte per character.
//
// Encoders append to a payload. Decoders read at pos, advance it by what they consumed and
// return false, consuming nothing, when the field is malformed or does not fit in the buffer.

QByteArray CodeToChar(int code);
// The low 16 bits, high byte first.
QByteArray IntToBytes(qint64 value);
// False, and nothing appended, for a value outside 0 to 2^31 - 1.
bool LongToBytes(qint64 value, QByteArray& out);
QByteArray PackShortString(const QString& text);
QByteArray PackLongString(const QByteArray& bytes);
QByteArray PackLongString(const QString& text);
QByteArray PackDateTime(const DateValue& date);

// The largest text a short string can carry: its length is a signed 16-bit number.
constexpr qsizetype MaxShortStringBytes = 32767;

bool GetIntFromBytes(const QByteArray& buffer, qsizetype& pos, qint16& value);
bool GetLongFromBytes(const QByteArray& buffer, qsizetype& pos, qint32& value);
bool GetShortString(const QByteArray& buffer, qsizetype& pos, QString& text);
bool GetLongString(const QByteArray& buffer, qsizetype& pos, QByteArray& bytes);
bool GetLongString(const QByteArray& buffer, qsizetype& pos, QString& text);
// The years a date carries unchanged; a date with another year is malformed.
constexpr int FirstCarriedYear = 100;
constexpr int LastCarriedYear = 9999;
bool GetDateTimeFromBytes(const QByteArray& buffer, qsizetype& pos, DateValue& date);

// Flags travel as Integers, true as -1.
bool GetFlagFromBytes(const QByteArray& buffer, qsizetype& pos, bool& flag);
inline QByteArray FlagToBytes(bool flag)
{
    return IntToBytes(flag ? -1 : 0);
}

// A Long field whose value has no encoding (negative) travels as 0, so the record stays whole.
QByteArray LongOrZero(qint64 value);
