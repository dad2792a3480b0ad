/*
 * Hands out one of two long-lived file accessors: the link-backed one on a network client without
 * a share, the local one otherwise.
 */
#include "dialogs/ObjectFiles.h"

#include "core/settings/StationState.h"
#include "dialogs/LinkObjectFiles.h"
#include "dialogs/LocalObjectFiles.h"

ObjectFiles& StationObjectFiles()
{
    static LocalObjectFiles local;
    static LinkObjectFiles link;
    if (State().IsNetworkClient && State().NoServerShare)
        return link;
    return local;
}
