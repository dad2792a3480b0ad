#pragma once

#include <QString>
#include <QtGlobal>

// The limits of one rule's expansion. Rules also expand event fields that came from the
// wire, so neither a width nor the number of tags looked up may be left to the sender.
namespace XMLFieldRuleLimits {

// Longest expanded text; larger widths count as this.
constexpr qsizetype MaxLength = 65536;
// Different tags looked up in one rule; placeholders of further tags stay as written.
constexpr int MaxTagLookups = 100;

}  // namespace XMLFieldRuleLimits

// A rule text expanded against an XML document: "[n]" with n from 1 to 255 is the character
// of that code, any other number stays as written; every other bracket "[tag:range:width]"
// is the text of that tag in the document (empty when missing), cut to the range and padded
// or cut to the width as in alarm text templates. Edit directives are not known here: a
// bracket such as [CF:/] names the tag "CF". Inserted values are never scanned again.
QString EvaluateXMLFieldRule(const QString& XMLDocument, const QString& RuleText);
