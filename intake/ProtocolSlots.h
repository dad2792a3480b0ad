#pragma once

#include <QtGlobal>

// The protocol slots whose events the alarm entry treats in a way of their own.
namespace ProtocolSlots {

constexpr qint16 Quelvar = 0;
constexpr qint16 SIA = 8;
constexpr qint16 ContactID = 12;
constexpr qint16 SMS = 17;
constexpr qint16 Googol = 18;
constexpr qint16 Text = 21;
constexpr qint16 CLID = 23;
constexpr qint16 SOSXMLv4 = 33;
constexpr qint16 VirtualReceiver = 34;

}  // namespace ProtocolSlots
