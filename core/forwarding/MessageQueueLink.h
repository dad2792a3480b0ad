#pragma once

#include <QString>

// Sends one message to the queue of a format name, in "MessageQueues/" of the data folder.
// A failure is logged (type 3) and the message is lost.
void SendToMSMQ(const QString& FormatName, const QString& Label, const QString& Body);
