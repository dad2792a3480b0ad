#pragma once

#include "core/events/AcknowledgeAllRun.h"
#include "core/events/EventObserver.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class cAlarm;

// Every change of the stored events passes through here: it keeps the store and its indexes
// right, writes the record (a client writes none) and tells each observer once. The alarm
// lists and the station link are observers; nobody else re-files, stores, sends or repaints.
// Everybody else sees the events as they are: each change is one named call below.
class EventOwner {
public:
    using Event = std::shared_ptr<const cAlarm>;
    using Events = std::vector<Event>;
    // Events being built, not yet stored: their maker still fills them in.
    using NewEvents = std::vector<std::shared_ptr<cAlarm>>;

    void Subscribe(EventObserver* observer);
    void Unsubscribe(EventObserver* observer);

    // A new event: given its record number and stored (not on a client), then appended.
    // fromServer: a client's copy of the server's event, which keeps the server's number.
    void Add(const std::shared_ptr<cAlarm>& alarm, bool newAlarm, bool fromServer = false);
    // Status 5 and the acknowledge time, unless the event is archived (a client keeps the
    // server's archived events with status Deleted); false then.
    bool Acknowledge(const Event& alarm);
    // Every stored event neither acknowledged nor archived, acknowledged as above, in the
    // store's order; done is told those events once each has had its turn. A store too large
    // for one slice is done between the station's other work (AcknowledgeAllRun), and done is
    // told later; events that join the store meanwhile are left for later. False while another
    // one runs: done is never told then.
    bool AcknowledgeAll(AcknowledgeAllRun::Done done);
    // The one under way, finished at once: the orderly end of the program.
    void FinishAcknowledgeAll();
    // A state reset: the one under way dropped, its caller never told.
    void DropAcknowledgeAll();
    // The event's line appended to the archive, then status Deleted stored and told and the
    // event taken out of the store. False when the archive line cannot be written: the event
    // then stays as it was, so that nothing is lost.
    bool Archive(const Event& alarm);
    // A restore ended the event without acknowledging it: status 4, acknowledge time now.
    void MarkReset(const Event& alarm);
    // An operator saved a comment on a new or waiting event: 0 becomes 1, 2 becomes 3; any
    // other status is left alone.
    void MarkCommented(const Event& alarm);
    void SetSmallComment(const Event& alarm, const QString& smallComment);
    // The event went to Corvane, or is not to be sent again.
    void MarkSentToCorvane(const Event& alarm);
    // The new event repeat repeats the stored open event: the stored event's window of automatic
    // acknowledgement (autoAckSeconds, 0 = off; kept in memory only) decides, and the stored
    // event is written and told again. True when the repeat is acknowledged at once.
    bool RepeatSeen(const Event& alarm, const cAlarm& repeat, qint32 autoAckSeconds);

    // Server: a client's change of an event, of what a client may change only: status,
    // small comment and acknowledge time, stamped with the client's user. Status Deleted
    // archives the event; when that fails every client is told the event as it still is.
    void ApplyClientChange(const Event& alarm, const cAlarm& incoming, const QString& userSignature);
    // Client: the server's changed record of a held event (incoming holds the held event's own
    // values where the record carries none).
    void MirrorServerChange(const Event& alarm, const cAlarm& incoming);

    // The whole store replaced by events already stored: a client's reconnection, or events
    // read elsewhere.
    void Reload(Events events);

    // The store loaded from its records: event files when StoreEventsAsSingleFiles is set,
    // else the single event file after its check, which compacts a sound file to MaxAlarms
    // records and repairs a damaged one with the user's consent. False when the check ended
    // the program.
    bool Load();
    // The single event file, when there is one, archived records left out.
    void LoadEventsDat();
    // Converts a single event file if one is there, then loads every event file.
    void LoadEventFiles();

private:
    // change applied to a stored event, which is then re-filed, stored and told. A change
    // made at a client carries the logged-in user. False when the record could not be written.
    bool Change(const Event& alarm, const std::function<void(cAlarm&)>& change);
    void Tell(const EventChange& change);
    // The lists wrapped around a load: filled at once, then scrolled to their ends.
    void LoadFrom(const std::function<NewEvents()>& read);
    bool Store(cAlarm& alarm);
    void StoreNew(cAlarm& alarm);
    void ContinueAcknowledgeAll(quint64 run);
    void AwaitNextSlice();
    void EndAcknowledgeAll();

    std::vector<EventObserver*> m_observers;
    std::unique_ptr<AcknowledgeAllRun> m_ackAll;
    // Tells a slice posted for a run from one posted for a run since dropped.
    quint64 m_ackAllRun = 0;
};

EventOwner& StoredEvents();
