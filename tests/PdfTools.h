#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The standard output of a PDF tool (pdftotext, pdffonts); empty when it does not finish.
inline QString RunPdfTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
