/*
 * Turns the 1-based index into the translation's ID code, giving an empty target when out of
 * range.
 */
#include "mainwindow/commands/IDCodeChoice.h"

#include "intake/translations/cTranslate.h"

IDCodeMenuCommands::Target IDCodeChoice::Target() const
{
    if (!translation || index < 1 || index > translation->m_IdCodes.Count())
        return {};
    return {translation, translation->m_IdCodes.At(index - 1)};
}
