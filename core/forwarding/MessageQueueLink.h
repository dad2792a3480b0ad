#pragma once

#include <QString>

// Sends one message to the queue of a format name, in "MessageQueues/" of the data folder.
//
// The message is made here and written by a worker (DeviceQueue), whole and in the order sent,
// so a queue folder that is slow, stalled or failing never holds reception. A failure is logged
// (type 3) once until a message goes through again, which is logged with the messages lost
// meanwhile; a folder that blocks, and messages dropped because too many wait, likewise.
//
// What survives a kill: a telegram's message is on the disk before the telegram is answered,
// as its record is (the store's group waits for the worker). Only a queue folder that is
// stalled or failing lets the answer go first: the group waits for it once, at most
// GroupCompanionWaitMs, then not until the worker has caught up; the messages waiting meanwhile
// (up to DeviceQueue::JobCap) are lost at a kill. A message never outlives a failed send, as
// before: nothing is resent.
void SendToMSMQ(const QString& FormatName, const QString& Label, const QString& Body);

namespace MessageQueueOutput {

// What waits for the queue folder at the stop gets this long before the program goes on.
constexpr int StopWaitMs = 1000;

// The waiting messages get at most limitMs; how many were not written is logged. Messages sent
// after this are not written.
void Stop(int limitMs = StopWaitMs);

// For tests: waits at most limitMs until every message sent has been written or has failed.
bool WaitUntilWritten(int limitMs);

}  // namespace MessageQueueOutput
