#pragma once

#include <QtGlobal>

// Numbers of the language texts of the ports' periodic duties.
namespace PortServiceTexts {

constexpr qint32 NoTelegramFor = 1036;
constexpr qint32 Seconds = 1037;
constexpr qint32 ClockSet = 1044;
constexpr qint32 ExportNotAcknowledged = 1095;
constexpr qint32 StaleTextPurged = 1135;

}  // namespace PortServiceTexts
