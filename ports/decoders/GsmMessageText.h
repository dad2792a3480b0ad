#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A short message taken from what the modem answered to a read command (header line with
// the sender, the text on one or more lines, the final OK).
class GsmMessageText {
public:
    struct Options {
        qint16 crLfReplaceCharacter = 9;
        bool adjustTabAndSpace = false;
        bool parseNumericIdCodeFieldUsingSpace = false;
        qint16 ia5ToIsoLatin1 = 0;
        bool dos8BitAsciiToIsoLatin1 = false;
    };

    struct Message {
        QString sender;
        QString code;
        QString extraText;
        // False when the answer held no usable message: no event.
        bool IsEvent() const { return !sender.isEmpty() || !code.isEmpty() || !extraText.isEmpty(); }
    };

    static Message Take(const QByteArray& captured, const Options& options);
};
