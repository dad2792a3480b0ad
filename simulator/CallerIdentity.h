#pragma once

#include <QString>

// The caller number that the simulator's GSM modem gives: the caption of
// `Command_CLIP` and the originator of a read SMS.
namespace CallerIdentity {

// Fixed in the program, in international form.
inline const QString DefaultNumber = QStringLiteral("+46701234567");

// The text of `Text_Text` when it is not empty and numeric (a leading "+" allowed), else the
// default number.
QString Number(const QString& text);
// "145" for a number beginning with "+", else "129".
QString NumberType(const QString& number);
// The caption of `Command_CLIP`: Send +CLIP:"<number>",<type>.
QString ClipCaption(const QString& text);
// What `Command_CLIP` sends: CR LF and the caption from its 6th character on.
QByteArray ClipBytes(const QString& caption);

}  // namespace CallerIdentity
