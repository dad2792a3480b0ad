#pragma once

#include "ports/port/cPort.h"

#include <QList>
#include <memory>

// The receiver ports, created once at start (CreatePorts) and kept for the whole run.
struct PortState {
    // In the order of their creation.
    QList<std::shared_ptr<cPort>> Ports;
};

PortState& PortData();

// No ports, for tests.
void ResetPortData();

// The first port of that type that owns that control element; none when there is none.
std::shared_ptr<cPort> FindPortByCommIndex(qint16 index, qint16 portType);
