#pragma once

#include <QString>

class cAlarm;
class EntryPort;
class cTranslate;

// SIA events (protocol slot 8) in the alarm entry. The account, not the block, names the
// object; the block's event code, zone and modifiers are decoded through the data-code file
// of each translation tried and the account's zone file.
namespace SiaDecoder {

// Right after the entry's defaults: the stored code text "#" + account + "/" + the block
// (the extra text after the block letter), the alarm code, zone, modifiers, the port's
// default priority of N and O blocks, the extra text of an ASCII block. Returns the block's
// event code; workingCode becomes the account, from which the ID code is cut. An undecodable
// message reported by the station (decodeErrorReport) keeps its stored code text and takes
// no code of its own.
QString Prepare(cAlarm& alarm, QString& workingCode, const QString& extraText, const QString& objectId,
                const QString& siaModifier, const EntryPort* port, bool decodeErrorReport);

// For each translation tried, in place of the type-code lookup: type text, reset type code
// and priority of the event code, status text of the block, modifier texts, zone text.
// code and siaModifier are the call's block and modifier fields.
void Decode(cAlarm& alarm, const cTranslate& translation, const QString& code, const QString& siaModifier);

}  // namespace SiaDecoder
