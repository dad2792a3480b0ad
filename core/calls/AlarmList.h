#pragma once

// The main window's two event lists, as the calls to the window name them.
enum class AlarmList { Unacked, Acked };
