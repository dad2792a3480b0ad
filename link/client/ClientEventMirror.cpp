#include "link/client/ClientEventMirror.h"

#include "core/calls/MainWindowCalls.h"
#include "core/dispatch/AlarmPresentation.h"
#include "core/dispatch/DispatchRules.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/events/EventTextPool.h"
#include "core/events/cAlarm.h"
#include "core/log/SystemLog.h"
#include "core/settings/StationReset.h"
#include "core/text/LanguageTexts.h"
#include "link/client/ClientLinkState.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkEventRecord.h"
#include "platform/FreeMemory.h"

namespace ClientEventMirror {

namespace {

constexpr qint32 EventNotHeld = 1077;
// Record numbers of early changes kept during one take of the store; a server naming more
// distinct events than this is not followed further.
constexpr qsizetype MaxChangedBeforeStore = 1000000;
// Room for the texts of every object and code of a large translation; past it the pool starts
// again, so texts that only one event carries (its codes, at a panel sending each code once)
// cost no more than the event itself.
constexpr qsizetype MirrorTextCap = 16384;

// The server's events are decoded text by text; without it each event would hold its own copy
// of every text its neighbours carry too, at more than twice the server's cost per event.
EventTextPool& Texts()
{
    static EventTextPool pool(MirrorTextCap);
    return pool;
}

void ResetTexts()
{
    Texts() = EventTextPool(MirrorTextCap);
}

const StateResetRegistration resetTextsRegistration(&ResetTexts);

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
    Texts().Share(incoming, *held);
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
    Texts().Share(*alarm);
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
        ClientLinkState& link = ClientLink();
        if (!link.TakingStore)
            WriteSysLog(GetText(EventNotHeld), 3);
        else if (link.ChangedBeforeStore.size() < MaxChangedBeforeStore)
            link.ChangedBeforeStore.insert(filePointer);
        else
            ++link.ChangesNotKept;
        return true;
    }
    return Update(held, payload);
}

void Clear()
{
    MainWindow().BeginEventListFill();
    StoredEvents().Reload({});
    ResetTexts();
    // The mirror dropped was as large as the server's store; the one that follows need not be.
    ReturnFreeMemory();
    MainWindow().EndEventListFill();
    ClientLinkState& link = ClientLink();
    link.TakingStore = true;
    link.ChangedBeforeStore.clear();
    link.ChangesNotKept = 0;
}

void EndStoreTake()
{
    ClientLinkState& link = ClientLink();
    if (!link.TakingStore)
        return;
    qint64 notHeld = link.ChangesNotKept;
    for (const qint32 filePointer : std::as_const(link.ChangedBeforeStore))
        notHeld += EventStore().Alarms.OfRecordNumber(filePointer) ? 0 : 1;
    link.TakingStore = false;
    link.ChangedBeforeStore.clear();
    link.ChangesNotKept = 0;
    if (notHeld > 0)
        WriteSysLog(GetText(EventNotHeld) + QStringLiteral(" (%1)").arg(notHeld), 3);
    // Taking the store at full speed leaves the allocator holding what its frames took meanwhile.
    ReturnFreeMemory();
}

}  // namespace ClientEventMirror
