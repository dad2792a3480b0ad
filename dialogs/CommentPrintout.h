#pragma once

#include <QString>

// Printing an object's information text or comment log on the station's page printer.
namespace CommentPrintout {

// The printer font of [General] "Printer.FontName", "Printer.FontBold", "Printer.FontItalic"
// and "Printer.FontSize" of the station's own settings; a missing name or size keeps the
// printer's, a missing or non-numeric bold or italic switches it off.
void ApplyPrinterFont();

// The text with leftMargin blanks before every line.
QString Indented(const QString& text, int leftMargin);

// TopMargin empty lines, the heading at twice the font size, an empty line, the indented
// text; one document.
void Print(const QString& heading, const QString& text);

}  // namespace CommentPrintout
