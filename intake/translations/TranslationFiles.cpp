/*
 * Builds the full paths of a translation's five files by adding a fixed subfolder, the name and an
 * extension to the shared or data folder from the station state, then passing the result to
 * PathResolver::Resolve. The name is inserted unchecked, so callers run AcceptName first.
 */
#include "intake/translations/TranslationFiles.h"

#include "intake/translations/TranslationTexts.h"

#include "core/text/OutsideName.h"
#include "core/settings/StationState.h"
#include "platform/PathResolver.h"

namespace TranslationFiles {

bool AcceptName(const QString& name)
{
    return OutsideName::Accept(name, TranslationTexts::NameRefused);
}

QString IDCodeFile(const QString& name)
{
    // For the name "North" this resolves SharedFolder + "Settings/North.IDCode".
    return PathResolver::Resolve(State().SharedFolder + "Settings/" + name + ".IDCode");
}

QString TypeCodeFile(const QString& name)
{
    return PathResolver::Resolve(State().SharedFolder + "Settings/" + name + ".TypeCode");
}

QString LastEventsFile(const QString& name)
{
    return PathResolver::Resolve(State().DataFolder + "Data/" + name + ".LastEvents");
}

QString ServiceOutFile(const QString& name)
{
    return PathResolver::Resolve(State().SharedFolder + "Data/" + name + ".ServiceOut");
}

QString DataCodeFile(const QString& name)
{
    return PathResolver::Resolve(State().DataFolder + "Settings/" + name + ".DataCode");
}

}  // namespace TranslationFiles
