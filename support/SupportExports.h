#pragma once

// The C interface of libquelvar.so; the station and the simulator resolve these by name.
extern "C" {

// CRC-16/ARC (reflected polynomial 0xA001, initial value 0) over length bytes.
unsigned short CRC16(const unsigned char* data, int length);

// Appends one line (raw bytes, then CR LF) to line printer n (from 0): the device named by key
// LPT<n+1> of [LinePrinters] in settingsFile, else /dev/usb/lp<n>. 0 on failure, else 1.
short SendPRN(const char* line, int length, short printer, const char* settingsFile);

// How many live processes registered themselves for the application number.
int GetRunningApps(int application);

// running -1 registers this process for the application, 0 removes it; returns the count
// of registered live processes after the change.
int SetRunningApps(int application, int running);
}
