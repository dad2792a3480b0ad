#pragma once

#include "ports/port/settings/GsmModemSettings.h"
#include "ports/port/settings/HttpSettings.h"
#include "ports/port/settings/MailSettings.h"
#include "ports/port/settings/PortChannelSettings.h"
#include "ports/port/settings/PortDecoderSettings.h"
#include "ports/port/settings/PortServiceSettings.h"

#include "intake/entry/PortEntrySettings.h"

#include <QString>

// Section [General] of a port's settings file, read once when the port is made.
struct PortSettings {
    // Trimmed; the port name when empty.
    QString m_PortDescription;
    PortChannelSettings Channel;
    PortDecoderSettings Decoder;
    GsmModemSettings Modem;
    MailSettings Mail;
    HttpSettings Http;
    PortServiceSettings Service;
    PortEntrySettings Entry;
};
