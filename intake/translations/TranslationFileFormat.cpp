/*
 * Turns one trimmed line of a translation's ID-code or type-code file, or its "FORMAT=" line, into
 * a plain struct of fields, and leaves acting on them to the caller. Data lines are split on ";"
 * and each field is taken through Field, so a line with fewer fields than expected gives empty
 * text, and the numbers read from it, for the rest. Text fields are mostly blank-trimmed, but the
 * object name and map name are kept exactly as written. Numbers go through Val and then CInt or
 * CLng.
 */
#include "intake/translations/TranslationFileFormat.h"

#include "core/text/StringHelpers.h"
#include "platform/ValueConversion.h"

#include <QStringList>

namespace TranslationFileFormat {

namespace {

// An index past the end gives an empty string, so "AB;Name" read as field 2 yields "" rather than
// failing.
QString Field(const QStringList& fields, qsizetype n)
{
    return n < fields.size() ? fields.at(n) : QString();
}

}  // namespace

QString TrimBlanks(const QString& text)
{
    // Moves start and end inward over spaces only; for "  AB " start stops at 2 and end at 4,
    // giving mid(2, 2) = "AB".
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    // When nothing was trimmed the input itself is returned instead of a copy made with mid.
    return start == 0 && end == text.size() ? text : text.mid(start, end - start);
}

qint16 FieldInteger(const QString& field)
{
    return CInt(Val(field));
}

qint32 FieldLong(const QString& field)
{
    return CLng(Val(field));
}

bool IsCommentLine(const QString& trimmedLine)
{
    return trimmedLine.isEmpty() || trimmedLine.startsWith(u';');
}

bool IsFormatLine(const QString& trimmedLine)
{
    return trimmedLine.startsWith(QLatin1String("FORMAT="), Qt::CaseInsensitive);
}

CodeLayout ParseFormatLine(const QString& trimmedLine)
{
    // Skips the seven characters of "FORMAT=", whatever their case, so "format=1,4" leaves "1,4".
    const QString numbers = trimmedLine.mid(7);
    const auto number = [&numbers](int n) { return FieldInteger(GetField(numbers, n, QStringLiteral(","))); };
    CodeLayout layout;
    layout.IdCodeStart = number(0);
    layout.IdCodeLength = number(1);
    layout.PrioStart = number(2);
    layout.PrioLength = number(3);
    layout.TypeCodeStart = number(4);
    layout.TypeCodeLength = number(5);
    layout.GroupStart = number(6);
    layout.GroupLength = number(7);
    layout.ZoneStart = number(8);
    layout.ZoneLength = number(9);
    return layout;
}

IDCodeLine ParseIDCodeLine(const QString& trimmedLine)
{
    const QStringList fields = trimmedLine.split(u';');
    IDCodeLine line;
    const QString codeText = TrimBlanks(Field(fields, 0)).toUpper();
    // Splitting always gives at least one part, so at(0) exists even for an empty field; "AB/X"
    // gives code "AB" and originator "X".
    const QStringList codeParts = codeText.split(u'/');
    line.IdCode = codeParts.at(0);
    line.Originator = codeParts.size() > 1 ? codeParts.at(1) : QString();
    line.ObjectName = Field(fields, 1);
    line.AliveTestInterval = FieldLong(Field(fields, 2));
    line.MapName = Field(fields, 3);
    line.KDM600ExportAlarmCode = TrimBlanks(Field(fields, 4));
    line.KDM600ExportProtocol = TrimBlanks(Field(fields, 5));
    line.Customer = TrimBlanks(Field(fields, 6));
    const QString acceptOnlyFromOriginator = TrimBlanks(Field(fields, 7));
    // Empty or "1" turns the match on and anything else turns it off, so a line with no eighth
    // field accepts only from its originator, while " 0 " turns it off.
    line.MatchCLIDToAcceptMessage = acceptOnlyFromOriginator.isEmpty() || acceptOnlyFromOriginator == u"1";
    // Unlike the field before it, only an explicit "1" turns this on; an empty field leaves it
    // off.
    line.MatchCLIDForAliveTest = TrimBlanks(Field(fields, 8)) == u"1";
    line.ResetIdCode = TrimBlanks(Field(fields, 9));
    return line;
}

TypeCodeLine ParseTypeCodeLine(const QString& trimmedLine)
{
    const QStringList fields = trimmedLine.split(u';');
    TypeCodeLine line;
    line.TypeCode = TrimBlanks(Field(fields, 0));
    line.Prio = FieldInteger(Field(fields, 1));
    line.Name = TrimBlanks(Field(fields, 2));
    line.ResetTypeCode = TrimBlanks(Field(fields, 3));
    return line;
}

}  // namespace TranslationFileFormat
