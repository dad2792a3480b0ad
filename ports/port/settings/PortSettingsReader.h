#pragma once

#include "ports/port/settings/PortSettings.h"

#include "core/events/ProtocolSlots.h"

#include <QString>
#include <array>
#include <optional>

// Reads section [General] of the settings file "Settings/<port name>.ini" into one value, with
// the defaults and unit conversions of each key.
namespace PortSettingsReader {

// Nothing when the file makes no port: a PortType word not in the table or a message format
// out of range.
std::optional<PortSettings> Read(const QString& portName);

// The one key read again while the station runs, whenever the file changes.
QString ReadPortDisable(const QString& portName);

// Section [Translate]: each protocol slot's list of translation names, by the slot's name.
// Read again at every refresh of the translations.
using TranslationLists = std::array<QString, ProtocolSlots::Count>;
TranslationLists ReadTranslationLists(const QString& portName);

}  // namespace PortSettingsReader
