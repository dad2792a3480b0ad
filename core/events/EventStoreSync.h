#pragma once

#include <QString>

// Event records reach the file as they are written, so a killed process loses none of
// them; they reach the disk in groups: at the end of each pass of the event loop the records
// written so far are synced on a thread of their own while the loop goes on (a group still
// running keeps the next one waiting until it ends); after 20 ms or 256 written records the
// loop itself waits for the disk. A sync that fails is logged as type 1.

// A record was written to this file of the store. In one-file-per-event mode the file's
// folder is synced with it, since the file may be new.
void NoteEventWritten(const QString& path);
// An event file was removed from this folder.
void NoteEventFolderChanged(const QString& folder);

// Pending settings values into their files, and every event written so far to the disk.
// For the orderly end of the program. False when a sync failed.
bool SyncEventStore();
