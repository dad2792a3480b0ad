#pragma once

#include "link/wire/StationLinkFrame.h"

#include <QStringList>

class cTranslate;

// A client station's handling of one frame from its server: the translations, ID codes and
// port tree of the mirror, the events, the login state and the answers to its requests. Codes
// a client does not handle change nothing.
namespace ClientCommands {

// False, with nothing changed, when the frame's payload is malformed.
bool Handle(const StationLinkFrame& frame);

// Drops every translation of the mirror.
void RemoveTranslations();

}  // namespace ClientCommands
