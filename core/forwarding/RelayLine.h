#pragma once

#include "platform/CommPort.h"

// The serial line of the relay output. Its port number is RelayPort; the line's other
// settings stay at the control's defaults.
class RelayLine {
public:
    // Start-up: with RelayPort 1 or more the port number is set, and with RelayBehaviour 1 the
    // line is opened; a line that stays closed is logged. RelayPort keeps its value either way.
    void Open();

    CommPort MSComm_Relay;
};

// The station's relay line, made at the first use.
RelayLine& Relay();
