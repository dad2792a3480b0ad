/*
 * Lookup tables of the receiver ports, each indexed by its number: the port type words, the
 * message format names with their block-mode flag, and the protocol slot names. Out-of-range
 * numbers give an empty string or false, and an unknown type word gives -1.
 */
#include "PortTables.h"

#include <array>

namespace PortTables {

namespace {

struct MessageFormatEntry {
    const char* text;
    bool blockMode;
};

// Indexed by message format number, with LastMessageFormat + 1 entries, so every format number up
// to that bound needs an entry, kept in number order.
constexpr std::array<MessageFormatEntry, LastMessageFormat + 1> MessageFormats{{
    {"Robofon (KDM600)", true},
    {"Googol (GoogolT1)", true},
    {"Text", true},
    {"GSM", false},
    {"RSM-02", true},
    {"Robofon (KDM600) Export", true},
    {"SOS Access XML (Mini)", true},
    {"Aptus XML (Mini)", true},
    {"Corvane SMS Confirmation File", false},
    {"SOS Access XML (V4)", true},
    {"Virtual Receiver (ROC)", true},
    {"Mail (SMTP/POP3)", false},
}};

constexpr std::array<const char*, ProtocolSlotCount> ProtocolSlotNames{
    "Quelvar",    "Robofon",    "Futura",       "L400",       "Franklin",     "LFS4",
    "Ericsson",   "Multidrop",  "SIA",          "Antenna",    "P100",         "Electrolux",
    "ContactID",  "L400Speak",  "EricssonTT",   "Pensionar",  "Stentofon",    "SMS",
    "Googol",     "LA100",      "SOSAccess",    "Text",       "Ademco",       "CLID",
    "SOSXMLMini", "AntennaKDM", "STT",          "L400KDM",    "Scancom",      "TMA2",
    "AptusXMLMini", "Linjefel", "AdemcoExpress", "SOSXMLv4",  "VirtualReceiver", "TM2-TAM2",
    "HE-P100",
};

// The position is the port type number: "RS232" is 0 and "POP3" is 6.
constexpr std::array<const char*, 7> PortTypeWords{"RS232", "TCPC", "TCPS", "FILE", "UDP", "HTTP", "POP3"};

}  // namespace

qint16 PortTypeOfWord(const QString& word)
{
    // Blanks and case are ignored, so " tcps " matches "TCPS" at index 2.
    const QString wanted = word.trimmed().toUpper();
    for (qsizetype type = 0; type < qsizetype(PortTypeWords.size()); ++type) {
        if (wanted == QLatin1String(PortTypeWords[type]))
            return qint16(type);
    }
    return -1;
}

QString MessageFormatText(int messageFormat)
{
    if (messageFormat < 0 || messageFormat > LastMessageFormat)
        return QString();
    return QString::fromLatin1(MessageFormats[messageFormat].text);
}

bool IsBlockMode(int messageFormat)
{
    // A format outside the table counts as not block mode instead of reading past the array.
    return messageFormat >= 0 && messageFormat <= LastMessageFormat && MessageFormats[messageFormat].blockMode;
}

QString ProtocolSlotName(int slot)
{
    if (slot < 0 || slot >= ProtocolSlotCount)
        return QString();
    return QString::fromLatin1(ProtocolSlotNames[slot]);
}

}  // namespace PortTables
