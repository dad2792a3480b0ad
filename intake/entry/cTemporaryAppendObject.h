#pragma once

#include "intake/entry/AlarmEntryArguments.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>

class EntryPort;

// One call of the alarm entry kept for later, so a decoder can still change it (the text
// of a following SIA ASCII block) before it performs the calls in arrival order.
class cTemporaryAppendObject {
public:
    AlarmEntryArguments m_Call;
    // Collected by the decoder for this event; never passed to the entry.
    QString m_SIAASCIIBlockText;

    void CreateTemporaryAppendObject(const QVariant& AlarmTime, const QString& ProtocolType, qint16 DefaultPrio,
                                     qint16 DefaultType, const QString& DefaultAlarmCode, const QString& ExtraText,
                                     const QString& Originator, const QString& ObjectID, const EntryPort* PortObject,
                                     qint16 TranslationNumberToUse,
                                     const std::shared_ptr<cTranslate>& SpecificTranslationToUse,
                                     const QString& LineCardNumber, bool MessageIsFollowedBySpeech,
                                     bool IsAConfirmationSMS, const QString& XMLDocument,
                                     const QString& ForcedTypeCode, const QString& SIAModifier);
    void CreateTemporaryAppendObject(const AlarmEntryArguments& call);
};
