#pragma once

#include <QString>
#include <QtGlobal>

// The text of the two translation files (ID-code and type-code files): one line in,
// its fields out. Fields are separated by ";" and counted from 0; a missing field is empty.
namespace TranslationFileFormat {

// Surrounding blanks removed (blanks only: a tab is kept, as the files were always read).
QString TrimBlanks(const QString& text);

// The number at the start of a field, rounded to a whole number; 0 when there is none.
qint16 FieldInteger(const QString& field);
qint32 FieldLong(const QString& field);

// An empty line, or one beginning with ";" (lines are trimmed first).
bool IsCommentLine(const QString& trimmedLine);
// Begins with "FORMAT=" in any case.
bool IsFormatLine(const QString& trimmedLine);

// Where ID code, priority, type code, group and zone stand in a received code text.
struct CodeLayout {
    qint16 IdCodeStart = 0, IdCodeLength = 0;
    qint16 PrioStart = 0, PrioLength = 0;
    qint16 TypeCodeStart = 0, TypeCodeLength = 0;
    qint16 GroupStart = 0, GroupLength = 0;
    qint16 ZoneStart = 0, ZoneLength = 0;

    friend bool operator==(const CodeLayout&, const CodeLayout&) = default;
};
// Ten numbers after "FORMAT=", separated by ","; a missing one is 0.
CodeLayout ParseFormatLine(const QString& trimmedLine);

struct IDCodeLine {
    QString IdCode;      // upper-case
    QString Originator;  // upper-case; empty without "/"
    QString ObjectName;
    qint32 AliveTestInterval = 0;
    QString MapName;
    QString KDM600ExportAlarmCode;
    QString KDM600ExportProtocol;
    QString Customer;
    bool MatchCLIDToAcceptMessage = true;
    bool MatchCLIDForAliveTest = false;
    QString ResetIdCode;
};
IDCodeLine ParseIDCodeLine(const QString& trimmedLine);

struct TypeCodeLine {
    QString TypeCode;
    qint16 Prio = 0;
    QString Name;
    QString ResetTypeCode;
};
TypeCodeLine ParseTypeCodeLine(const QString& trimmedLine);

}  // namespace TranslationFileFormat
