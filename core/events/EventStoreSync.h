#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// Event records reach the file as they are written, so a killed process loses none of
// them; they reach the disk in groups, synced on a thread of their own while the loop goes
// on: a record starts a group's sync at once unless a group is still running, and records
// written meanwhile wait for the next group, which starts when that one ends. Once a group
// holds 256 records or is 20 ms old, the loop itself waits for the disk. A sync that fails is logged as type 1, once
// until a sync succeeds again.
//
// Every record noted counts one; a ticket is that count, so an answer that acknowledges what
// a receiver sent can wait for the ticket of the last record written for it.

// A record was written to this file of the store. When the file may be new (always in
// one-file-per-event mode) its folder is synced with it.
void NoteEventWritten(const QString& path, bool nameIsNew = true);
// An event file was removed from this folder.
void NoteEventFolderChanged(const QString& folder);
// A record could not be written: its group counts as not on the disk.
void NoteEventWriteFailed();

// The ticket of the last record noted.
quint64 EventStoreTicket();
// Every record up to this ticket has had its sync, well or not.
quint64 EventStoreSyncedTicket();
// The last ticket of the last group that did not reach the disk; 0 while none failed.
quint64 EventStoreFailedTicket();
// Called once, on this thread, when the next group's sync has ended.
void WhenEventStoreSynced(std::function<void()> call);

// Where the records written after ticket `before` up to ticket `after` stand: settled once each
// has had its sync, failed only when one of them did not reach the disk (a later group's
// failure is not theirs).
enum class EventRecordsState { Waiting, OnDisk, Failed };
EventRecordsState EventRecordsSince(quint64 before, quint64 after);
// Called on this thread once those records are settled (at once when they are): with true
// when every one of them is on the disk.
void WhenEventRecordsSettled(quint64 before, quint64 after, std::function<void(bool onDisk)> settled);

// Work that a worker writes to the disk for the events (a message queue's messages) and that is
// answered for with their records. Asked on the loop as each group is cut: the work handed over
// so far, as a wait that the group runs after its own sync (empty when there is none). The wait
// lasts while the worker gets on, and gives up once it has done nothing for
// GroupCompanionWaitMs: a stalled worker costs a group at most that, and none while it stays so.
constexpr int GroupCompanionWaitMs = 50;
using GroupCompanion = std::function<std::function<bool(int limitMs)>()>;
void AddGroupCompanion(GroupCompanion companion);

// Pending settings values into their files, and every event written so far to the disk.
// For the orderly end of the program. False when a sync failed.
bool SyncEventStore();

// For tests: each sync thread lingers this long after it has reported its group synced.
void SetSyncThreadEndDelayForTests(int ms);
// For tests: the limit of a group's wait for its companions.
void SetGroupCompanionWaitForTests(int ms);
// For tests: while held, the sync thread waits before it syncs its group.
void HoldEventStoreSyncForTests(bool hold);
