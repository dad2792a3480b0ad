/*
 * Applies a client's OLDEVENT record. It parses the record into a fresh cAlarm, finds the held
 * event by the record's m_FilePointer, and hands both, with the user's signature, to the stored
 * events.
 */
#include "link/server/ServerEventChange.h"

#include "core/events/EventOwner.h"
#include "core/events/FindAlarmByKey.h"
#include "core/events/cAlarm.h"
#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"
#include "link/wire/LinkEventRecord.h"

namespace ServerEventChange {

namespace {

constexpr qint32 MalformedText = 5605;
constexpr qint32 EventNotHeldText = 1078;

}  // namespace

bool Apply(const QByteArray& record, const QString& userSignature)
{
    cAlarm incoming;
    // Parsing comes first, so a malformed record changes nothing.
    if (!LinkEventRecord::Parse(record, incoming)) {
        WriteSysLog(GetText(MalformedText), 3);
        return false;
    }
    // The event is looked up by record number alone; nothing else in the incoming record selects
    // it.
    const std::shared_ptr<const cAlarm> alarm = FindAlarmByRecordNumber(incoming.m_FilePointer);
    if (!alarm) {
        WriteSysLog(GetText(EventNotHeldText), 3);
        return false;
    }
    StoredEvents().ApplyClientChange(alarm, incoming, userSignature);
    return true;
}

}  // namespace ServerEventChange
