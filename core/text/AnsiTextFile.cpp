/*
 * Converts between the station's ANSI text files and lists of lines: ReadLines loads the whole
 * file and SplitLines decodes it line by line, while AppendLine writes one encoded line ending in
 * CR LF. OneLine prepares a value so it fits in such a line.
 */
#include "core/text/AnsiTextFile.h"

#include "platform/Ansi.h"

#include <QFile>

namespace AnsiTextFile {

QStringList SplitLines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // next is taken before end is replaced, so a last line without LF ends the loop; "a\r\nb"
        // gives "a" and "b", and a final "\n" adds no empty line.
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype length = end - start;
        // Only the one CR directly before the line end is dropped.
        if (length > 0 && bytes.at(start + length - 1) == '\r')
            --length;
        lines.append(Ansi::Decode(bytes.mid(start, length)));
        start = next;
    }
    return lines;
}

bool ReadLines(const QString& path, QStringList& lines)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // A read error after opening counts as failure; lines stays empty because it was cleared
    // first.
    if (file.error() != QFileDevice::NoError)
        return false;
    lines = SplitLines(bytes);
    return true;
}

QByteArray LineBytes(const QString& line)
{
    return Ansi::Encode(line) + "\r\n";
}

bool AppendLine(const QString& path, const QString& line)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = LineBytes(line);
    // A short write returns false, but the bytes already written stay in the file.
    return file.write(bytes) == bytes.size();
}

QString OneLine(const QString& text)
{
    QString result = text;
    for (QChar& character : result) {
        if (character == QLatin1Char('\r') || character == QLatin1Char('\n'))
            character = QLatin1Char(' ');
    }
    return result;
}

}  // namespace AnsiTextFile
