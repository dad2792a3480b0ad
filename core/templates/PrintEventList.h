#pragma once

#include "platform/DateValue.h"

#include <QList>
#include <QString>

// One row of an alarm list as printed: its key ("K" + record number) and whether it is
// selected, in the list's displayed order.
struct PrintedListRow {
    QString key;
    bool selected = false;
};

// Prints the rows of an alarm list on the shared page printer, one line per row by the
// template DumpPrinterFormat: the title line at twice the font size on the first page, the
// bold heading line at the top of every page. selectedOnly keeps the selected rows;
// periodMode keeps the rows whose event arrived within from..to (both included) and names
// the period in the title. Printer failures are skipped silently; no event is changed.
// Returns the PDF file the printout became, or empty.
QString PrintListRows(const QString& title, const QList<PrintedListRow>& rows, bool selectedOnly, bool periodMode,
                      const DateValue& from, const DateValue& to);
