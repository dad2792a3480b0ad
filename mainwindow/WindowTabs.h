#pragma once

// The main window's tabs in their order; tab i is the tab control's page i.
namespace WindowTabs {
enum Tab { UnackedTab, AckedTab, SysLogTab, DebugTab, IdCodesTab, TypesTab, TabCount };
}  // namespace WindowTabs
