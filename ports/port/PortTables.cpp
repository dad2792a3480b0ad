/*
 * Holds the fixed tables behind PortTables: each message format's display name and receive mode,
 * indexed by format number, and the settings-file words of the port types, indexed by PortType
 * value. Each format lookup checks its range before indexing, so a format outside 0 to Last yields
 * an empty name and no block mode.
 */
#include "ports/port/PortTables.h"

#include "ports/MessageFormat.h"

#include <array>

namespace PortTables {

namespace {

struct MessageFormatEntry {
    const char* text;
    // False for the formats received line by line.
    bool blockMode;
};

constexpr std::array<MessageFormatEntry, MessageFormat::Last + 1> MessageFormats{{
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

// The order follows the PortType values, so a word's index is its type: "TCPS" at index 2 is
// TcpServer.
constexpr std::array<const char*, 7> PortTypeWords{"RS232", "TCPC", "TCPS", "FILE", "UDP", "HTTP", "POP3"};

}  // namespace

qint16 PortTypeOfWord(const QString& word)
{
    // " tcps " becomes "TCPS" and returns 2.
    const QString wanted = word.trimmed().toUpper();
    for (qsizetype type = 0; type < qsizetype(PortTypeWords.size()); ++type) {
        if (wanted == QLatin1String(PortTypeWords[type]))
            return qint16(type);
    }
    // Any word not in the table gives -1, an empty one included.
    return -1;
}

QString MessageFormatText(int messageFormat)
{
    // std::array indexing does not check bounds, so the range is tested first.
    if (messageFormat < 0 || messageFormat > MessageFormat::Last)
        return QString();
    return QString::fromLatin1(MessageFormats[messageFormat].text);
}

bool IsBlockMode(int messageFormat)
{
    return messageFormat >= 0 && messageFormat <= MessageFormat::Last && MessageFormats[messageFormat].blockMode;
}

}  // namespace PortTables
