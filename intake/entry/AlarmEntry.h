#pragma once

#include "intake/entry/AlarmEntryArguments.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>

class EntryPort;
class cTranslate;

// The one door of every event into the station: a new event is numbered, filled from the
// arguments and defaults, translated, given its first status and handed to the new-alarm
// dispatch, or held back as a reset event whose alarm is not known yet. Never waits and
// reports nothing to its caller: a step that fails is logged and the event goes on.
void AppendAlarm(const QVariant& AlarmTime, const QString& ProtocolType, qint16 DefaultPrio, qint16 DefaultType,
                 const QString& DefaultAlarmCode, const QString& ExtraText, const QString& Originator,
                 const QString& ObjectID, const EntryPort* PortObject, qint16 TranslationNumberToUse,
                 const std::shared_ptr<cTranslate>& SpecificTranslationToUse, const QString& LineCardNumber,
                 bool MessageIsFollowedBySpeech, bool IsAConfirmationSMS, const QString& XMLDocument,
                 const QString& ForcedTypeCode, const QString& SIAModifier);

// The same call with its arguments in one value.
void AppendAlarm(const AlarmEntryArguments& call);
