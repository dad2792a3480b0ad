#pragma once

#include "core/events/ProtocolSlots.h"
#include "intake/entry/PortEntrySettings.h"
#include "intake/translations/cTranslate.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>

// A receiver port as the alarm entry sees it: the defaults its settings give the events it
// delivers and the translations of each protocol slot. The receiver port fills it.
class EntryPort : public PortEntrySettings {
public:
    // Names the port's settings file, whose sections hold the port's XML field rules.
    QString m_PortName;
    QString m_PortDescription;

    qint16 GetTranslationCollectionCount(qint16 protocolType) const;
    // position from 1
    std::shared_ptr<cTranslate> GetTranslationCollectionTranslation(qint16 protocolType, qint16 translationIndex) const;
    // "" until the port's translations are first loaded.
    QString GetTranslationProtocolName(qint16 protocolType) const;

protected:
    std::array<QList<std::shared_ptr<cTranslate>>, ProtocolSlots::Count> m_Translations;
    std::array<QString, ProtocolSlots::Count> m_ProtocolNames;
};
