#include "link/client/ClientEventMirror.h"

#include "core/calls/MainWindowCalls.h"
#include "core/dispatch/AlarmPresentation.h"
#include "core/dispatch/DispatchRules.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkEventRecord.h"

namespace ClientEventMirror {

namespace {

constexpr qint32 EventNotHeld = 1077;

bool PeekFilePointer(const QByteArray& payload, qint32& filePointer)
{
    qsizetype pos = 0;
    return GetLongFromBytes(payload, pos, filePointer);
}

// The record onto an event already held; the members it does not carry keep their values.
bool Update(const std::shared_ptr<const cAlarm>& held, const QByteArray& payload)
{
    cAlarm incoming = *held;
    if (!LinkEventRecord::Parse(payload, incoming))
        return false;
    StoredEvents().MirrorServerChange(held, incoming);
    return true;
}

}  // namespace

bool AddEvent(const QByteArray& payload, bool present)
{
    qint32 filePointer = 0;
    if (!PeekFilePointer(payload, filePointer))
        return false;
    // The server's record number is the event's identity: a second copy would give two rows
    // with one key, so an event already held is updated instead.
    if (std::shared_ptr<const cAlarm> held = EventStore().Alarms.OfRecordNumber(filePointer))
        return Update(held, payload);
    auto alarm = std::make_shared<cAlarm>();
    if (!LinkEventRecord::Parse(payload, *alarm))
        return false;
    StoredEvents().Add(alarm, false, true);
    if (present && DispatchRules::IsOpenStatus(alarm->m_Status)) {
        AlarmPresentation::Present(alarm);
        AlarmPresentation::SwitchToAlarmTab(*alarm);
    }
    return true;
}

bool UpdateEvent(const QByteArray& payload)
{
    qint32 filePointer = 0;
    if (!PeekFilePointer(payload, filePointer))
        return false;
    const std::shared_ptr<const cAlarm> held = EventStore().Alarms.OfRecordNumber(filePointer);
    if (!held) {
        WriteSysLog(GetText(EventNotHeld), 3);
        return true;
    }
    return Update(held, payload);
}

void Clear()
{
    MainWindow().BeginEventListFill();
    StoredEvents().Reload({});
    MainWindow().EndEventListFill();
}

}  // namespace ClientEventMirror
