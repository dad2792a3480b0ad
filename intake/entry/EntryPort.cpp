/*
 * Gives per-slot translation lists and protocol names with bounds checks, so any slot outside 0 to
 * Count-1 yields 0, null or an empty name.
 */
#include "intake/entry/EntryPort.h"

qint16 EntryPort::GetTranslationCollectionCount(qint16 protocolType) const
{
    if (protocolType < 0 || protocolType >= ProtocolSlots::Count)
        return 0;
    return qint16(m_Translations[protocolType].size());
}

std::shared_ptr<cTranslate> EntryPort::GetTranslationCollectionTranslation(qint16 protocolType, qint16 translationIndex) const
{
    // Positions count from 1, so position 1 reads list index 0; a bad slot counts 0, so it fails
    // this test as well.
    if (translationIndex < 1 || translationIndex > GetTranslationCollectionCount(protocolType))
        return nullptr;
    return m_Translations[protocolType].at(translationIndex - 1);
}

QString EntryPort::GetTranslationProtocolName(qint16 protocolType) const
{
    if (protocolType < 0 || protocolType >= ProtocolSlots::Count)
        return QString();
    return m_ProtocolNames[protocolType];
}
