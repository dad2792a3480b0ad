#pragma once

#include <QString>
#include <QtGlobal>

// A name from outside (the wire, an event field, a code) becomes a path part only when
// PathResolver::IsSafeName accepts it. A refused name is logged (entry type 3) as the
// language text, a blank and the name in brackets, control characters shown as "?".
namespace OutsideName {

bool Accept(const QString& name, qint32 refusedText);

// The text with its control characters shown as "?", so text from outside cannot forge log lines.
QString Printable(const QString& text);

}  // namespace OutsideName
