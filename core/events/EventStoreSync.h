#pragma once

#include <QString>
#include <QtGlobal>

// Event records reach the file as they are written, so a killed process loses none of
// them; they reach the disk in groups: at the end of each pass of the event loop the records
// written in it are synced on a thread of their own, while the loop goes on; a receiver is
// answered again only once the events it answered in earlier passes are on the disk, and
// after 20 ms or 256 written records the loop itself waits for the disk. A sync that
// fails is logged as type 1.

// A record was written to this file of the store. When the file may be new (always in
// one-file-per-event mode) its folder is synced with it.
void NoteEventWritten(const QString& path, bool nameIsNew = true);
// For a receiver port, so that its next answer waits until the events it answered in earlier
// passes are on the disk (an acknowledged event is at most one pass from durable), while the
// other ports go on: the count of records written so far, the group they join now, and the
// wait for a group (none while that group is still being filled in this pass).
quint64 EventsWritten();
quint64 FillingEventGroup();
void WaitForEventGroup(quint64 group);
// An event file was removed from this folder.
void NoteEventFolderChanged(const QString& folder);

// Pending settings values into their files, and every event written so far to the disk.
// For the orderly end of the program. False when a sync failed.
bool SyncEventStore();
