#pragma once

#include <QtGlobal>

// Numbers of the language texts of the new-alarm dispatch.
namespace DispatchTexts {

// Appended to the SIA status of an event that a speech message follows.
constexpr qint32 SpeechFollows = 1097;
constexpr qint32 LinePrinterFailed = 1047;
constexpr qint32 LogFileNameRefused = 5300;
constexpr qint32 LinePrinterBlocked = 5760;
constexpr qint32 LinePrinterTakesLinesAgain = 5761;
constexpr qint32 LinePrinterFull = 5762;
constexpr qint32 LinePrinterLinesLeft = 5763;

}  // namespace DispatchTexts
