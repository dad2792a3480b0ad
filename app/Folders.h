#pragma once

#include <QString>

#include <functional>

struct CommandLine;

// ProgramFolder and DataFolder into State() (each ends with "/"), the standard folders created in their order,
// the first-start copy of default files (CopyDefaultFiles, its calls). False when the data folder cannot be used.
// A "/PATH:" folder is made (its last level only) and becomes the process's current folder; when either
// fails the program folder stays the data folder, without a report. A relative "/PATH:" is taken against the
// current folder at the call, so DataFolder is always absolute. The switches that the configuration values
// read later ("/NOBCOL", "/SPEEDUPALIVETEST") are recorded in State() as well.
bool PrepareFolders(const CommandLine& commandLine, const QString& programFolder);

// The "/DELAY:" wait: one sleep of a second per second asked, with no window messages handled.
// The sleep can be replaced, for tests.
void WaitStartDelay(const CommandLine& commandLine, const std::function<void()>& sleepOneSecond = {});
