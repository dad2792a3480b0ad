/*
 * Sets the shared PagePrinter's font from the station settings. It prints a heading and a text as
 * one document, placed by the configured top and left margins.
 */
#include "dialogs/CommentPrintout.h"

#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/templates/PagePrinter.h"
#include "platform/ValueConversion.h"

namespace CommentPrintout {

void ApplyPrinterFont()
{
    PagePrinter& printer = PagePrinter::Shared();
    const QString general = QStringLiteral("General");
    printer.SetFontName(ReadIni(general, QStringLiteral("Printer.FontName"), printer.Font().family()));
    // Bold and italic are on only when their settings read as a non-zero number.
    printer.SetFontBold(Val(ReadIni(general, QStringLiteral("Printer.FontBold"), QString())) != 0);
    printer.SetFontItalic(Val(ReadIni(general, QStringLiteral("Printer.FontItalic"), QString())) != 0);
    printer.SetFontSize(Val(ReadIni(general, QStringLiteral("Printer.FontSize"),
                                    QString::number(printer.Font().pointSizeF()))));
}

QString Indented(const QString& text, int leftMargin)
{
    // A negative margin counts as zero. With a margin of 2, "a\r\nb" becomes "  a\r\n  b".
    const QString blanks(qMax(0, leftMargin), u' ');
    QString indented = blanks + text;
    // Only CR LF starts a new indented line, so a lone LF gets no blanks.
    indented.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n") + blanks);
    return indented;
}

void Print(const QString& heading, const QString& text)
{
    PagePrinter& printer = PagePrinter::Shared();
    const QString lineEnd = QStringLiteral("\r\n");
    QString topLines;
    for (int line = 0; line < Config().TopMargin; ++line)
        topLines += lineEnd;
    if (!topLines.isEmpty())
        printer.Print(topLines);
    // The blanks before the heading indent it and are printed at the normal size.
    printer.Print(QString(qMax<int>(0, Config().LeftMargin), u' '));
    // The size is doubled for the heading and then restored, so the shared printer keeps its font
    // size for the body and for later printouts.
    const double size = printer.Font().pointSizeF();
    printer.SetFontSize(size * 2);
    printer.Print(heading + lineEnd + lineEnd);
    printer.SetFontSize(size);
    printer.Print(Indented(text, Config().LeftMargin) + lineEnd);
    printer.EndDoc();
}

}  // namespace CommentPrintout
