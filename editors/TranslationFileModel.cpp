/*
 * Reads a translation file into header lines, data rows and trailer lines, and writes them back in
 * that order. ParseDataLine splits a data line into cells and FormatRow joins them again.
 * CellProblem and CellsNotKept check an edited row by formatting it and parsing the result, the
 * same path a save and a later Load take. Load fills the three parts, and Serialize and Save write
 * them in the ANSI code page with CR LF. SetRow and AddRow pad or cut rows to the kind's cell
 * count.
 */
#include "editors/TranslationFileModel.h"

#include "core/text/AnsiTextFile.h"
#include "intake/translations/TranslationFileFormat.h"
#include "platform/Ansi.h"
#include "platform/PathResolver.h"

#include <QSaveFile>

#include <algorithm>
#include <numeric>

namespace {

using TranslationFileFormat::TrimBlanks;

const QString FileLineEnd = QStringLiteral("\r\n");

// An index past the end gives an empty string, so a short line still fills every cell: for "A;B",
// index 3 gives "".
QString Part(const QStringList& parts, int index)
{
    return index < parts.size() ? parts.at(index) : QString();
}

// A line starting with ";" is a comment, and a line with no ";" at all is no row; both stay in the
// header or trailer.
bool IsDataLine(const QString& trimmedLine)
{
    return !trimmedLine.startsWith(QLatin1Char(';')) && trimmedLine.contains(QLatin1Char(';'));
}

// Cells of an ID-code row that "/" splits when the line is read again.
bool SlashSplits(int cell)
{
    // These are cells 0 and 1, split from field 0, and cells 4 to 6 (map file, X, Y), split from
    // field 3. A "/" typed into one of them would move text into the next cell.
    return cell == 0 || cell == 1 || (cell >= 4 && cell <= 6);
}

}  // namespace

// The name is compared in upper case, so "Site.IdCode" gives IDCodes.
TranslationFileModel::Kind TranslationFileModel::KindOfPath(const QString& path)
{
    return path.toUpper().contains(QStringLiteral(".IDCODE")) ? Kind::IDCodes : Kind::TypeCodes;
}

int TranslationFileModel::CellCount(Kind kind)
{
    return kind == Kind::IDCodes ? IDCodeCells : TypeCodeCells;
}

// An ID-code line has ten fields and gives thirteen cells: field 0 gives cells 0-1, fields 1-2
// give cells 2-3, field 3 gives cells 4-6, fields 4-6 give cells 7-9, fields 7-8 give the flag
// cells 10-11, and field 9 gives cell 12.
TranslationFileModel::Row TranslationFileModel::ParseDataLine(Kind kind, const QString& trimmedLine)
{
    const QStringList fields = trimmedLine.split(QLatin1Char(';'));
    Row row;
    if (kind == Kind::TypeCodes) {
        // The code is taken whole: the station reads a type code with its "/".
        for (int field = 0; field < TypeCodeCells; ++field)
            row << Part(fields, field);
        return row;
    }
    const QStringList code = Part(fields, 0).split(QLatin1Char('/'));
    const QStringList map = Part(fields, 3).split(QLatin1Char('/'));
    row << Part(code, 0) << Part(code, 1) << Part(fields, 1) << Part(fields, 2) << Part(map, 0)
        << Part(map, 1) << Part(map, 2) << Part(fields, 4) << Part(fields, 5) << Part(fields, 6);
    const QString matchCLID = TrimBlanks(Part(fields, 7));
    // A missing or blank field counts as ticked, and so does "1". Any other text, such as "0",
    // clears the flag.
    row << (matchCLID.isEmpty() || matchCLID == QLatin1String("1") ? QStringLiteral("X") : QString());
    // The second flag is ticked only by an explicit "1".
    row << (TrimBlanks(Part(fields, 8)) == QLatin1String("1") ? QStringLiteral("X") : QString());
    row << Part(fields, 9);
    return row;
}

QString TranslationFileModel::FormatRow(Kind kind, const Row& row)
{
    auto cell = [&row](int index) { return Part(row, index); };
    QString line;
    // Each type-code cell is followed by ";": cells A, B, C, D give "A;B;C;D;".
    if (kind == Kind::TypeCodes) {
        for (int index = 0; index < TypeCodeCells; ++index)
            line += cell(index) + QLatin1Char(';');
        return line;
    }
    line = cell(0);
    // Without a code the "/" keeps the line from beginning with ";", a comment.
    if (!cell(1).isEmpty() || cell(0).isEmpty())
        line += QLatin1Char('/') + cell(1);
    line += QLatin1Char(';') + cell(2) + QLatin1Char(';');
    // The alive-test cell is written only when its number is above 0, so text such as "0" or "abc"
    // is dropped. NotKeptFault reports this case as AliveTestNotPositive.
    if (TranslationFileFormat::FieldLong(cell(3)) > 0)
        line += cell(3);
    line += QLatin1Char(';');
    // X and Y are written only together with a map file; without one they are lost, which is the
    // MapPositionWithoutFile case.
    if (!cell(4).isEmpty())
        line += cell(4) + QLatin1Char('/') + cell(5) + QLatin1Char('/') + cell(6);
    line += QLatin1Char(';') + cell(7) + QLatin1Char(';') + cell(8) + QLatin1Char(';') + cell(9) + QLatin1Char(';');
    // Any non-empty text in a flag cell writes "1". An empty cell writes "0", which ParseDataLine
    // reads back as cleared.
    line += QLatin1String(cell(MatchCLIDCell).isEmpty() ? "0;" : "1;");
    line += QLatin1String(cell(CLIDResetsAliveTestCell).isEmpty() ? "0;" : "1;");
    line += cell(12) + QLatin1Char(';');
    return line;
}

// The checks run in order and the first match wins. A blank code gives EmptyCode before any other
// check, and a character that the ANSI code page cannot hold fails the encode-decode round trip.
TranslationFileModel::CellFault TranslationFileModel::CellProblem(Kind kind, int cell, const QString& text)
{
    if (cell == 0 && TrimBlanks(text).isEmpty())
        return CellFault::EmptyCode;
    if (text.contains(QLatin1Char(';')))
        return CellFault::Semicolon;
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        return CellFault::LineBreak;
    if (kind == Kind::IDCodes && SlashSplits(cell) && text.contains(QLatin1Char('/')))
        return CellFault::Slash;
    if (Ansi::Decode(Ansi::Encode(text)) != text)
        return CellFault::OutsideCodePage;
    return CellFault::None;
}

QList<int> TranslationFileModel::CellsNotKept(Kind kind, const Row& row)
{
    Row cells = row;
    while (cells.size() < CellCount(kind))
        cells << QString();
    // The line is trimmed as Load trims it, so leading blanks of the code are lost here as they
    // would be in the file.
    const QString line = TrimBlanks(FormatRow(kind, cells));
    const Row readBack = IsDataLine(line) ? ParseDataLine(kind, line) : Row();
    QList<int> changed;
    for (int cell = 0; cell < CellCount(kind); ++cell) {
        // When the line reads back as a comment, the code cell is reported even if it was empty.
        // For example, a type-code row with no code formats to ";B;C;D;".
        if (readBack.value(cell) != cells.at(cell) || (cell == 0 && readBack.isEmpty()))
            changed << cell;
    }
    return changed;
}

// The reason is chosen by cell and kind alone, without looking at the text.
TranslationFileModel::CellFault TranslationFileModel::NotKeptFault(Kind kind, int cell)
{
    if (cell == 0)
        return CellFault::BlanksBeforeCode;
    if (kind == Kind::IDCodes && cell == AliveTestCell)
        return CellFault::AliveTestNotPositive;
    if (kind == Kind::IDCodes && (cell == MapXCell || cell == MapYCell))
        return CellFault::MapPositionWithoutFile;
    return CellFault::NotKept;
}

TranslationFileModel::CodeLengths TranslationFileModel::ReadCodeLengths(const QString& editedPath)
{
    QString path = editedPath;
    // Eight characters are cut, the length of "TYPECODE", and the dot is kept: "X.TypeCode"
    // becomes "X.IdCode" before it is resolved.
    if (path.toUpper().endsWith(QStringLiteral(".TYPECODE")))
        path = PathResolver::Resolve(path.left(path.size() - 8) + QStringLiteral("IdCode"));
    QStringList lines;
    CodeLengths lengths;
    if (!AnsiTextFile::ReadLines(path, lines))
        return lengths;
    for (const QString& line : lines) {
        const QString trimmed = TrimBlanks(line);
        if (!TranslationFileFormat::IsFormatLine(trimmed))
            continue;
        // Unlike the station's loader, the last such line counts here.
        const TranslationFileFormat::CodeLayout layout = TranslationFileFormat::ParseFormatLine(trimmed);
        lengths = {layout.IdCodeLength, layout.PrioLength, layout.TypeCodeLength};
    }
    return lengths;
}

bool TranslationFileModel::Load(const QString& path)
{
    // The name is set before reading, so after a failed read Save still writes to this path.
    m_fileName = path;
    m_headerLines.clear();
    m_trailerLines.clear();
    m_rows.clear();
    QStringList lines;
    if (!AnsiTextFile::ReadLines(path, lines))
        return false;
    for (const QString& rawLine : lines) {
        const QString line = TrimBlanks(rawLine);
        // Blank lines are dropped. Other lines before the first row go to the header; every later
        // one goes to the trailer, including lines that lay between rows.
        if (IsDataLine(line))
            m_rows.push_back(ParseDataLine(m_kind, line));
        else if (!line.isEmpty())
            (m_rows.empty() ? m_headerLines : m_trailerLines) << line;
    }
    return true;
}

QByteArray TranslationFileModel::Serialize() const
{
    QString text;
    for (const QString& line : m_headerLines)
        text += line + FileLineEnd;
    // The empty line after the header is written even when there is no header. Load drops empty
    // lines, so reloading gives the same three parts.
    text += FileLineEnd;
    for (const Row& row : m_rows)
        text += FormatRow(m_kind, row) + FileLineEnd;
    for (const QString& line : m_trailerLines)
        text += line + FileLineEnd;
    text += FileLineEnd;
    return Ansi::Encode(text);
}

bool TranslationFileModel::Save(QString& error) const
{
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    file.write(Serialize());
    // QSaveFile writes to a temporary file that only commit puts in the target's place.
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

TranslationFileModel::Row TranslationFileModel::Normalised(Row row) const
{
    const int cells = CellCount(m_kind);
    while (row.size() < cells)
        row << QString();
    // Missing cells are added empty and surplus cells are cut off.
    return row.mid(0, cells);
}

void TranslationFileModel::SetRow(int index, const Row& row)
{
    if (index >= 0 && index < RowCount())
        m_rows[static_cast<size_t>(index)] = Normalised(row);
}

int TranslationFileModel::AddRow(const Row& row)
{
    m_rows.push_back(Normalised(row));
    // The new row is appended, so its index is the last.
    return RowCount() - 1;
}

void TranslationFileModel::DeleteRow(int index)
{
    if (index >= 0 && index < RowCount())
        m_rows.erase(m_rows.begin() + index);
}

std::vector<int> TranslationFileModel::SortByCell(int cell, bool ascending)
{
    std::vector<int> before(m_rows.size());
    std::iota(before.begin(), before.end(), 0);
    // Each index gets its row's cell, empty when missing. Rows that compare equal keep their order
    // in both directions, because the descending test uses "order > 0" rather than reversing the
    // result. For rows "b", "A", "a" ascending, the order becomes A, a, b and the result is
    // [1,2,0].
    std::stable_sort(before.begin(), before.end(), [this, cell, ascending](int a, int b) {
        const int order = Part(m_rows[size_t(a)], cell).compare(Part(m_rows[size_t(b)], cell), Qt::CaseInsensitive);
        return ascending ? order < 0 : order > 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (int index : before)
        sorted.push_back(std::move(m_rows[size_t(index)]));
    m_rows = std::move(sorted);
    return before;
}
