#pragma once

#include <QString>

// Event records reach the file as they are written, so a killed process loses none of
// them; they reach the disk in groups: at the end of each pass of the event loop the records
// written in it are synced on a thread of their own while the loop goes on (a group still
// running keeps the next one waiting until it ends); once a group holds 256 records or is
// 20 ms old, the loop itself waits for the disk. A sync that fails is logged as type 1.

// A record was written to this file of the store. When the file may be new (always in
// one-file-per-event mode) its folder is synced with it.
void NoteEventWritten(const QString& path, bool nameIsNew = true);
// An event file was removed from this folder.
void NoteEventFolderChanged(const QString& folder);

// Pending settings values into their files, and every event written so far to the disk.
// For the orderly end of the program. False when a sync failed.
bool SyncEventStore();

// For tests: each sync thread lingers this long after it has reported its group synced.
void SetSyncThreadEndDelayForTests(int ms);
