#pragma once

// The version the station reports in its system log and its windows.
inline constexpr char16_t ProgramVersion[] = u"3.0.03 ß6";
