#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class QPrinter;

// The station's one page printer: the current printer, its font and its orientation persist
// from document to document. A document starts with the first text printed and ends with
// EndDoc. Where no printer is installed, or the current printer's name ends in ".pdf", each
// document becomes a PDF file: the named one when the name is a path (relative to the data
// folder), else "Printouts/" + date and time + ".pdf" in the data folder; the system log
// says where.
class PagePrinter {
public:
    // The printer of the program, made at its first use.
    static PagePrinter& Shared();
    // A fresh printer object on the system default, for tests.
    static void ResetShared();

    ~PagePrinter();
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    // Device names of the installed printers, in the platform's order.
    static QStringList InstalledPrinters();

    // Makes the first installed printer of that name (without regard to case), or a PDF file
    // for a name ending in ".pdf", the current printer. False, and the current printer kept,
    // for any other name.
    bool SelectPrinter(const QString& deviceName);
    // Empty when no printer is installed and none was chosen.
    QString DeviceName() const;

    const QFont& Font() const { return m_font; }
    void SetFontName(const QString& name);
    void SetFontBold(bool bold);
    void SetFontItalic(bool italic);
    // Sizes of 0 or below are refused and change nothing.
    void SetFontSize(double points);
    // 1 portrait, 2 landscape; other values change nothing.
    void SetOrientation(qint16 orientation);

    // Prints at the current position without a line break of its own. A line break in the
    // text (CR LF, CR or LF) moves to the start of the next line, past the tallest text of
    // the line; a line that does not fit on the page goes to the next page.
    void Print(const QString& text);
    // Ends the document and hands it to the printer. Without printed text nothing happens.
    // The PDF file that the document became, or empty (a printer, or nothing printed).
    QString EndDoc();

    // The page in device units: the print position below the top of the printable area,
    // that area's height, and the height of a text in the current font.
    qreal CurrentY() const { return m_y; }
    qreal PageHeight() const;
    qreal TextHeight(const QString& text) const;
    // Starts a new page of the current document, starting the document when needed.
    void NewPage();

private:
    PagePrinter();

    bool PrintsToPdf() const;
    QString NextPdfFile() const;
    bool BeginDocument();
    void PrintLinePart(const QString& text);
    void NewLine();

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QFont m_font;
    QString m_deviceName;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QString m_pdfFile;
    bool m_documentFailed = false;
    qreal m_x = 0;
    qreal m_y = 0;
    qreal m_lineHeight = 0;
};
