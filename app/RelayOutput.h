#pragma once

class CommPort;

// The relay's line: switched by opening and closing it, never by single lines.
class RelaySwitch {
public:
    virtual ~RelaySwitch() = default;
    virtual bool PortOpen() const = 0;
    // False when the port raised an error.
    virtual bool SetPortOpen(bool open) = 0;
};

// The relay switch on a serial port control.
class CommPortRelaySwitch : public RelaySwitch {
public:
    explicit CommPortRelaySwitch(CommPort& port) : m_port(port) {}
    bool PortOpen() const override;
    bool SetPortOpen(bool open) override;

private:
    CommPort& m_port;
};

// The relay's part of the system timer. RelayBehaviour 1: at rest the port is open and an
// alarm closes it; 0: the other way round. An alarm keeps it active RelayDelay seconds.
namespace RelayOutput {

void Tick(RelaySwitch& relay, int intervalMs);

}  // namespace RelayOutput
