#pragma once

#include <QByteArray>

class cTranslate;

// One translation as TRANSLATION carries it: its name, its ID codes and its type codes, each
// list after its count.
namespace TranslationPayload {

// A count is one Integer on the wire; read unsigned, it carries up to this many records.
constexpr int MaxRecords = 65535;

// Records beyond MaxRecords of either list are left out.
QByteArray Build(const cTranslate& translation);
// Fills an empty translation's name, ID codes and type codes; false when the payload is cut
// short or malformed (the translation may then hold the records read before the fault).
bool Parse(const QByteArray& payload, cTranslate& translation);

}  // namespace TranslationPayload
