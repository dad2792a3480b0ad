#pragma once

#include "ports/virtual/cVirtualReceiver.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class cMD5;

// The texts of the virtual-receiver service: settings lines, request addresses, replies.
namespace VirtualReceiverText {

// Room for the lines of section [VirtualReceivers], each counted with its terminator.
constexpr qsizetype SectionRoom = 4096;
// The bytes of a reply that are read.
constexpr qint64 ReplyRoom = 4096;

// The lines that fit the room, whole lines only, in file order.
QStringList LinesThatFit(const QStringList& lines);

// "CSID=password,description": the trimmed text before the first "=".
QString CSIDOfLine(const QString& line);
cVirtualReceiver ReceiverFromLine(const QString& line);

// base?csid=..&event=..&pass=<lower-case MD5 of "CSID<csid>Event<n>Pass<password>">, every
// query value percent-encoded. With maskPass the pass value is "***", for the debug monitor.
QString RequestAddress(const QString& base, const cVirtualReceiver& receiver, cMD5& md5, bool maskPass = false);

enum class ReplyKind { Events, QueueEmpty, Other };
ReplyKind KindOf(const QString& reply);
// The event number after "OK:[" (its leading number).
qint32 LastEventOf(const QString& reply);
// What the service said after "ERROR:", line feeds removed.
QString QueueEmptyDetail(const QString& reply);

struct Rocip100Event {
    QString EventCode;
    QString Site;
    QString EventText;
    // The element's text between its tags.
    QString Element;
};
// Every complete rocip100 element of the reply, in reply order.
QList<Rocip100Event> Rocip100Events(const QString& reply);

}  // namespace VirtualReceiverText
