#pragma once

#include <QtGlobal>

// Numbers of the language texts that SIA and Contact ID decoding puts into an event.
namespace DataCodeTexts {

// Status texts of SIA blocks.
constexpr qint32 SiaNewEvent = 1049;
constexpr qint32 SiaOldEvent = 1050;
constexpr qint32 SiaEnvironmental = 1051;
constexpr qint32 SiaAsciiBlock = 1052;

// Status texts of Contact ID events by kind and qualifier.
constexpr qint32 ZoneNewEvent = 1200;
constexpr qint32 ZoneRestore = 1201;
constexpr qint32 UserNewEvent = 1202;
constexpr qint32 UserRestore = 1203;
constexpr qint32 StillPresent = 1204;

// Words of a Contact ID address: group, then zone or user.
constexpr qint32 GroupWord = 1205;
constexpr qint32 ZoneWord = 1206;
constexpr qint32 UserWord = 1207;

// A SIA account that may not name a folder: its zone file is not read.
constexpr qint32 ZoneFileAccountRefused = 5900;

}  // namespace DataCodeTexts
