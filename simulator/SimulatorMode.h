#pragma once

// The simulator modes, the indexes of the option buttons `Option_ProtocolType`.
enum SimulatorMode : int {
    ModeKdm600 = 0,
    ModeGoogolT1 = 1,
    ModeText = 2,
    ModeGsm = 3,
    ModeRsm02 = 4,
    ModeXml = 5,
};

constexpr int SimulatorModeCount = 6;

// A stored mode outside 0 to 5 is taken as mode 0.
constexpr int ValidSimulatorMode(int mode)
{
    return mode >= ModeKdm600 && mode <= ModeXml ? mode : ModeKdm600;
}
