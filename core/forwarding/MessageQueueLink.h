#pragma once

#include <QString>

// Sends one message to the queue of a format name, in "MessageQueues/" of the data folder.
//
// The message is made here and written by a worker (DeviceQueue), whole and in the order sent,
// so a queue folder that is slow, stalled or failing never holds reception. The messages that
// wait when the worker gets to them are written together (MessageQueue::SendEncoded: one sync
// for their data, one for the folder), so the worker keeps pace with the store's groups. A
// failure is logged (type 3) once until a message goes through again, which is logged with the
// messages lost meanwhile; a folder that blocks, and messages dropped, likewise.
//
// What survives a kill: a telegram's message is on the disk before the telegram is answered,
// as its record is: the store's group waits for every message handed over before it, for as
// long as the worker gets on. Only a folder that made no progress for GroupCompanionWaitMs
// (stalled) lets the group's answers go first, and does so at once while it stays stalled; the
// messages concerned are still written when the folder takes them again, unless the program is
// killed first, and are logged once per episode, with their count, when the worker has caught
// up (or at the stop). A failing folder settles its messages as failed (lost and logged, as
// before: nothing is resent). Messages are dropped only while the folder is stuck (none
// written for DeviceQueue::BlockedAfterMs, or the last write failed) with DeviceQueue::JobCap
// waiting, or when DeviceQueue::HardCap wait: a folder that takes writes, however slowly, loses
// none. At an orderly stop the waiting messages get StopWaitMs; how many were not written is logged.
void SendToMSMQ(const QString& FormatName, const QString& Label, const QString& Body);

namespace MessageQueueOutput {

// What waits for the queue folder at the stop gets this long before the program goes on.
constexpr int StopWaitMs = 1000;

// The waiting messages get at most limitMs; how many were not written is logged. Messages sent
// after this are not written.
void Stop(int limitMs = StopWaitMs);

// For tests: while held, the worker waits before it writes, as on a queue folder that stalls.
void HoldWritesForTests(bool hold);

// For tests: waits at most limitMs until every message sent has been written or has failed.
bool WaitUntilWritten(int limitMs);

}  // namespace MessageQueueOutput
