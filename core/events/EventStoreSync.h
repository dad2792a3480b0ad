#pragma once

#include <QString>

// Event records reach the file as they are written, so a killed process loses none of
// them; they reach the disk in groups: at the end of each pass of the event loop the records
// written in it are synced on a thread of their own, while the loop goes on; a receiver is
// answered again only once the events of earlier passes are on the disk (WaitForEarlierEvents),
// and after 20 ms or 256 written records the loop itself waits for the disk. A sync that
// fails is logged as type 1.

// A record was written to this file of the store. When the file may be new (always in
// one-file-per-event mode) its folder is synced with it.
void NoteEventWritten(const QString& path, bool nameIsNew = true);
// Before a receiver gets its next answer: the events written in earlier passes of the loop
// reach the disk, so an acknowledged event is at most one pass from durable.
void WaitForEarlierEvents();
// An event file was removed from this folder.
void NoteEventFolderChanged(const QString& folder);

// Pending settings values into their files, and every event written so far to the disk.
// For the orderly end of the program. False when a sync failed.
bool SyncEventStore();
