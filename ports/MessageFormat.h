#pragma once

#include <QtGlobal>

// The message formats of a receiver port (key "MessageFormat" of its settings file).
namespace MessageFormat {

enum Value : qint16 {
    Kdm600 = 0,
    GoogolT1 = 1,
    Text = 2,
    Gsm = 3,
    Rsm02 = 4,
    Kdm600Export = 5,
    SosAccessXmlMini = 6,
    AptusXmlMini = 7,
    CorvaneSmsConfirmationFile = 8,
    SosAccessXmlV4 = 9,
    VirtualReceiver = 10,
    Mail = 11,
    Last = Mail,
};

}  // namespace MessageFormat
