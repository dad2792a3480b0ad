#pragma once

#include "intake/entry/AlarmEntryArguments.h"
#include "intake/translations/cTranslate.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>

class EntryPort;

// One call of the alarm entry kept for later, so a decoder can still change it (the text
// of a following SIA ASCII block) before it performs the calls in arrival order.
class cTemporaryAppendObject {
public:
    QVariant m_AlarmTime;
    QString m_ProtocolType;
    qint16 m_DefaultPrio = 0;
    qint16 m_DefaultType = 0;
    QString m_DefaultAlarmCode;
    QString m_ExtraText;
    QString m_Originator;
    QString m_ObjectID;
    const EntryPort* m_PortObject = nullptr;
    qint16 m_TranslationNumberToUse = 0;
    std::shared_ptr<cTranslate> m_SpecificTranslationToUse;
    QString m_LineCardNumber;
    bool m_MessageIsFollowedBySpeech = false;
    bool m_IsAConfirmationSMS = false;
    QString m_XMLDocument;
    QString m_ForcedTypeCode;
    QString m_SIAModifier;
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

    // The kept call's 17 arguments, for a caller that performs it through a door of its own.
    AlarmEntryArguments Arguments() const;

    // The kept call, performed now.
    void AppendTemporaryAppendObject() const;
};
