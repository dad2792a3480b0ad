#pragma once

#include <QByteArray>

class ServerLinkCalls;

// A client's restart of an ID code's alive test (RESETALIVETESTTIMER) and its change of a
// service mode (SETSERVICEMODE), applied at the server and passed to every client. A payload
// naming a translation or ID code the server does not hold is dropped.
namespace ServerIdCodeCommands {

bool ResetAliveTest(const QByteArray& payload, ServerLinkCalls& link);
bool SetServiceMode(const QByteArray& payload, ServerLinkCalls& link);

}  // namespace ServerIdCodeCommands
