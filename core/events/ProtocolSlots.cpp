/*
 * Maps a slot number to its name through a fixed table indexed by slot. Any number outside 0 to
 * Count - 1 gets an empty string.
 */
#include "core/events/ProtocolSlots.h"

#include <array>

namespace ProtocolSlots {

namespace {

// Each name's position is its slot number, matching the header's enum: index 8 is "SIA", 12 is
// "ContactID", and 34 is "VirtualReceiver".
constexpr std::array<const char*, Count> Names{
    "Quelvar",    "Robofon",    "Futura",       "L400",       "Franklin",     "LFS4",
    "Ericsson",   "Multidrop",  "SIA",          "Antenna",    "P100",         "Electrolux",
    "ContactID",  "L400Speak",  "EricssonTT",   "Pensionar",  "Stentofon",    "SMS",
    "Googol",     "LA100",      "SOSAccess",    "Text",       "Ademco",       "CLID",
    "SOSXMLMini", "AntennaKDM", "STT",          "L400KDM",    "Scancom",      "TMA2",
    "AptusXMLMini", "Linjefel", "AdemcoExpress", "SOSXMLv4",  "VirtualReceiver", "TM2-TAM2",
    "HE-P100",
};

}  // namespace

QString Name(int slot)
{
    if (slot < 0 || slot >= Count)
        return QString();
    return QString::fromLatin1(Names[slot]);
}

}  // namespace ProtocolSlots
