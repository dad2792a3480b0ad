#pragma once

#include "intake/translations/cIDCode.h"

#include "platform/DateValue.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// The lines of a translation's state files: ".LastEvents" (the ID codes' run-time state from
// shutdown to the next start) and the ".ServiceOut" journal. Times are "YYYYMMDDHHNNSS".
namespace TranslationStateLines {

QString FormatTime(const DateValue& time);
// A field of other than 14 digits reads as the zero date ("not set").
DateValue ParseTime(const QString& field);

struct LastEventsLine {
    QString IdCode;
    DateValue LastIncomingEvent;
    DateValue NextAliveTestExpirationTime;
    bool AliveTestIntervalHasExceeded = false;
    qint16 ServiceMode = 0;
    DateValue ServicePeriodBegin;
    DateValue ServicePeriodEnd;
    // Only lines of an ID code with an originator carry this eighth field; older files have
    // none, and a line without it belongs to the ID code as such.
    std::optional<QString> Originator;
};
LastEventsLine ParseLastEventsLine(const QString& line);
QString FormatLastEventsLine(const cIDCode& idCode);

// ID code, service mode, begin and end of the service period.
QString FormatServiceOutLine(const cIDCode& idCode);

}  // namespace TranslationStateLines
