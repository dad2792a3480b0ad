#pragma once

// Every owner of module-level state registers how to return it to its start, so a test (or a
// restart of the station inside one process) begins from a known state.
class StateResetRegistration {
public:
    explicit StateResetRegistration(void (*reset)());
};

// Every registered state back to its start, in the order the owners registered.
void ResetStationState();
