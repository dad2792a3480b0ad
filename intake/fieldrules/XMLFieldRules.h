#pragma once

#include <QString>

class EntryPort;
class cAlarm;

// Fills or rewrites the event's fields from its XML document with the rules of one section
// of the receiving port's settings file: first "ParseTimeStampFromXML" (any value: the time
// of processing; a number other than 0: the document's TransmitterTime where it has one),
// then, in this order, Prio, TypeCode, IdCode, AlarmCode, AlarmCodeToStore, ExtraText,
// TranslatedPrio, TranslatedTypeCode, TranslatedIDCode, SIAStatus, SIAAddress, SIAModifier,
// Originator, User, Customer and LineCardNumber. A key the section lacks expands the
// field's own value, so placeholders in it are filled from the document too; a key present
// but empty empties the field. Without a port nothing is applied.
void ApplyXMLFieldRules(const EntryPort* PortObject, cAlarm& Alarm, const QString& Section,
                        const QString& XMLDocument);
