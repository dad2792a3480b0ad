#pragma once

#include <QString>
#include <QtGlobal>

// The protocol slots: each receiver port keeps a list of translations per slot, and a decoder
// names the slot its events are translated with. Some slots the alarm entry treats in a way
// of their own; in SIA and ContactID repeats and resets are told apart by more than the type code.
namespace ProtocolSlots {

enum Slot : qint16 {
    Quelvar = 0,
    SIA = 8,
    ContactID = 12,
    SMS = 17,
    Googol = 18,
    Text = 21,
    CLID = 23,
    SOSXMLMini = 24,
    AptusXMLMini = 30,
    SOSXMLv4 = 33,
    VirtualReceiver = 34,
};

constexpr int Count = 37;

// Name of a slot 0 to 36: its key in section [Translate] of a port's settings file.
QString Name(int slot);

}  // namespace ProtocolSlots
