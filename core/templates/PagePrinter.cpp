/*
 * Wraps one QPrinter and QPainter as the program's shared page printer. A document opens lazily in
 * BeginDocument on the first non-empty text, line break or page break, as a PDF file or a native
 * print job, and stays open until EndDoc. Print splits text at line breaks, PrintLinePart draws
 * each piece at the current position and records the tallest line spacing, and NewLine moves down
 * by that spacing. A failed begin is remembered, so later calls draw nothing until EndDoc clears
 * the flag. A state reset drops the object, and the next call to Shared builds a fresh one.
 */
#include "core/templates/PagePrinter.h"
#include "core/settings/StationReset.h"

#include "core/text/LanguageTexts.h"
#include "core/settings/StationState.h"
#include "core/log/SystemLog.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Language text logged in front of the path of each finished PDF file.
constexpr qint32 PrintedToPdfText = 5401;
// Orientation values as the settings write them.
constexpr qint16 Portrait = 1;
constexpr qint16 Landscape = 2;

bool IsPdfName(const QString& deviceName)
{
    return deviceName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

// Never destroyed: the print engine must not outlive the application and its plugins.
std::unique_ptr<PagePrinter>& SharedHolder()
{
    static auto* holder = new std::unique_ptr<PagePrinter>();
    return *holder;
}

}  // namespace

PagePrinter& PagePrinter::Shared()
{
    std::unique_ptr<PagePrinter>& holder = SharedHolder();
    // After a state reset has emptied the holder, this builds a new printer on the next use.
    if (!holder)
        holder.reset(new PagePrinter());
    return *holder;
}

void PagePrinter::ResetShared()
{
    // Destroying the old object runs its destructor, which ends any open document through EndDoc.
    SharedHolder().reset(new PagePrinter());
}

namespace {
// The next user gets a fresh printer (font and device back at their defaults).
const StateResetRegistration printerRegistration([] { SharedHolder().reset(); });
}  // namespace

PagePrinter::PagePrinter()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Falls back from the system default to the first installed printer. With neither, the name
    // stays empty and PrintsToPdf holds.
    m_deviceName = QPrinterInfo::defaultPrinterName();
    if (m_deviceName.isEmpty()) {
        const QStringList installed = InstalledPrinters();
        if (!installed.isEmpty())
            m_deviceName = installed.first();
    }
}

PagePrinter::~PagePrinter()
{
    EndDoc();
}

QStringList PagePrinter::InstalledPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

bool PagePrinter::SelectPrinter(const QString& deviceName)
{
    // A PDF name is taken without checking the file or folder.
    if (IsPdfName(deviceName)) {
        m_deviceName = deviceName;
        return true;
    }
    for (const QString& installed : InstalledPrinters()) {
        if (installed.compare(deviceName, Qt::CaseInsensitive) == 0) {
            // Stores the installed spelling, not the caller's casing.
            m_deviceName = installed;
            return true;
        }
    }
    return false;
}

QString PagePrinter::DeviceName() const
{
    return m_deviceName;
}

void PagePrinter::SetFontName(const QString& name)
{
    m_font.setFamily(name);
}

void PagePrinter::SetFontBold(bool bold)
{
    m_font.setBold(bold);
}

void PagePrinter::SetFontItalic(bool italic)
{
    m_font.setItalic(italic);
}

void PagePrinter::SetFontSize(double points)
{
    if (points > 0)
        m_font.setPointSizeF(points);
}

void PagePrinter::SetOrientation(qint16 orientation)
{
    if (orientation == Portrait)
        m_orientation = QPageLayout::Portrait;
    else if (orientation == Landscape)
        m_orientation = QPageLayout::Landscape;
    else
        return;
    // Within a document the next page takes it.
    m_printer->setPageOrientation(m_orientation);
}

bool PagePrinter::PrintsToPdf() const
{
    // No printer at all means PDF output.
    return m_deviceName.isEmpty() || IsPdfName(m_deviceName);
}

QString PagePrinter::NextPdfFile() const
{
    // Only a name containing '/' is used as the file path, relative to the data folder unless
    // absolute. A bare "out.pdf" gets a time-stamped file in Printouts instead.
    if (m_deviceName.contains(u'/')) {
        const QString path = QDir::isAbsolutePath(m_deviceName) ? m_deviceName : State().DataFolder + m_deviceName;
        return PathResolver::Resolve(path);
    }
    const QString folder = PathResolver::Resolve(State().DataFolder + QStringLiteral("Printouts")) + u'/';
    const QString stamp = FormatDate(Clock::Now(), QStringLiteral("YYYYMMDD_HHNNSS"));
    // Two documents in one second must not overwrite each other.
    QString path = folder + stamp + QStringLiteral(".pdf");
    // Tries "<stamp>.pdf", then "<stamp>_2.pdf", "<stamp>_3.pdf", until a name is unused.
    for (int count = 2; QFileInfo::exists(path); ++count)
        path = folder + stamp + u'_' + QString::number(count) + QStringLiteral(".pdf");
    return path;
}

bool PagePrinter::BeginDocument()
{
    // Calls within an open document reuse it.
    if (m_painter.isActive())
        return true;
    // After a failed start every call stays silent until EndDoc resets the flag.
    if (m_documentFailed)
        return false;
    if (PrintsToPdf()) {
        m_pdfFile = NextPdfFile();
        QDir().mkpath(QFileInfo(m_pdfFile).absolutePath());
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdfFile);
    } else {
        m_pdfFile.clear();
        // Clears the PDF target that an earlier document may have left before the job goes to the
        // device.
        m_printer->setOutputFileName(QString());
        m_printer->setOutputFormat(QPrinter::NativeFormat);
        m_printer->setPrinterName(m_deviceName);
    }
    // Orientation and position are set afresh for every document.
    m_printer->setPageOrientation(m_orientation);
    m_x = 0;
    m_y = 0;
    m_lineHeight = 0;
    if (!m_painter.begin(m_printer.get())) {
        m_documentFailed = true;
        return false;
    }
    return true;
}

void PagePrinter::Print(const QString& text)
{
    qsizetype lineStart = 0;
    // "A\r\nB\rC" gives parts A, B and C with two line breaks; a CR LF pair counts as one break.
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        if (character != u'\r' && character != u'\n')
            continue;
        PrintLinePart(text.mid(lineStart, at - lineStart));
        NewLine();
        if (character == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n')
            ++at;
        lineStart = at + 1;
    }
    // An empty trailing part draws nothing, so "A\r\n" ends at the start of the next line.
    PrintLinePart(text.mid(lineStart));
}

void PagePrinter::PrintLinePart(const QString& text)
{
    // Empty text never starts a document, but NewLine does, so a bare line break does open one.
    if (text.isEmpty() || !BeginDocument())
        return;
    const QFontMetricsF metrics(m_font, m_printer.get());
    // Breaks the page only below the top, so a line taller than the page is still drawn on a fresh
    // page rather than moving on for ever.
    if (m_y > 0 && m_y + metrics.height() > m_printer->height()) {
        m_printer->newPage();
        m_y = 0;
    }
    m_painter.setFont(m_font);
    m_painter.drawText(QPointF(m_x, m_y + metrics.ascent()), text);
    // x advances so the next part continues the same line. The line height becomes the largest
    // spacing of its parts, so a 20-point title after 10-point blanks moves the line down by the
    // 20-point spacing.
    m_x += metrics.horizontalAdvance(text);
    m_lineHeight = std::max(m_lineHeight, metrics.lineSpacing());
}

void PagePrinter::NewLine()
{
    if (!BeginDocument())
        return;
    // An empty line moves down by the current font's line spacing.
    if (m_lineHeight <= 0)
        m_lineHeight = QFontMetricsF(m_font, m_printer.get()).lineSpacing();
    m_y += m_lineHeight;
    m_x = 0;
    m_lineHeight = 0;
}

qreal PagePrinter::PageHeight() const
{
    return m_printer->height();
}

qreal PagePrinter::TextHeight(const QString& text) const
{
    const QFontMetricsF metrics(m_font, m_printer.get());
    return metrics.boundingRect(QRectF(), Qt::AlignLeft, text).height();
}

void PagePrinter::NewPage()
{
    if (!BeginDocument())
        return;
    m_printer->newPage();
    m_x = 0;
    m_y = 0;
    m_lineHeight = 0;
}

QString PagePrinter::EndDoc()
{
    m_documentFailed = false;
    // Returns empty when no document is open, ending fails, or the job went to a native printer.
    // Only a PDF file is logged, at level 2.
    if (!m_painter.isActive() || !m_painter.end() || m_pdfFile.isEmpty())
        return QString();
    WriteSysLog(GetText(PrintedToPdfText) + u' ' + m_pdfFile, 2);
    return m_pdfFile;
}
