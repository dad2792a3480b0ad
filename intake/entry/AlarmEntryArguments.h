#pragma once

#include "intake/translations/cTranslate.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>

class EntryPort;

// The 17 arguments of one call of the alarm entry, in their order.
struct AlarmEntryArguments {
    // A DateValue, QDateTime, QDate, a date serial number or an ISO date text.
    QVariant AlarmTime;
    QString ProtocolType;
    qint16 DefaultPrio = -1;  // negative: none
    qint16 DefaultType = -1;  // negative: none
    QString DefaultAlarmCode;
    QString ExtraText;
    QString Originator;
    QString ObjectID;
    // Ports live for the whole run, and decoders are the port's own members.
    const EntryPort* PortObject = nullptr;
    qint16 TranslationNumberToUse = 0;
    std::shared_ptr<cTranslate> SpecificTranslationToUse;
    QString LineCardNumber;
    bool MessageIsFollowedBySpeech = false;
    bool IsAConfirmationSMS = false;
    QString XMLDocument;
    QString ForcedTypeCode;
    QString SIAModifier;
};
