#pragma once

#include "TestBasics.h"

// A fresh data folder with the station's standard sub-folders; the station state and the
// configuration values are reset and point at it (data and shared folder alike, program
// folder = the folder of the test binaries, where the build puts the program's files).
class TempDataFolder : public TempFolder {
public:
    TempDataFolder();
};
