#pragma once

// The main window's tabs, by their index in the tab strip.
namespace MainBoxTab {
enum Value : int { UnackedTab, AckedTab, SysLogTab, DebugTab, IdCodesTab, TypesTab, TabCount };
}  // namespace MainBoxTab
