#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// One ID-code or type-code file as rows of cells, with the lines that are no rows kept
// aside. Saving writes the header lines, an empty line, the rows, the trailer lines and an
// empty line, in Windows-1252 with CR LF; a file in that form saves to the same bytes.
class TranslationFileModel {
public:
    enum class Kind { IDCodes = 0, TypeCodes = 1 };
    using Row = QStringList;

    static constexpr int IDCodeCells = 13;
    static constexpr int TypeCodeCells = 4;
    // The two flag cells of an ID-code row: "X" ticked, empty cleared.
    static constexpr int MatchCLIDCell = 10;
    static constexpr int CLIDResetsAliveTestCell = 11;
    static constexpr int AliveTestCell = 3;
    static constexpr int MapXCell = 5;
    static constexpr int MapYCell = 6;

    // ".IDCODE" anywhere in the name (any case) makes an ID-code file, anything else a type-code file.
    static Kind KindOfPath(const QString& path);
    static int CellCount(Kind kind);

    // The cells of a data line (a trimmed line that does not begin with ";" and holds a ";").
    static Row ParseDataLine(Kind kind, const QString& trimmedLine);
    static QString FormatRow(Kind kind, const Row& row);
    // Why a cell's text would break the line it is written into, or change other cells
    // when the file is read again. A row needs a code: without one its line reads as a comment.
    enum class CellFault {
        None,
        Semicolon,
        Slash,
        LineBreak,
        OutsideCodePage,
        EmptyCode,
        // Reading the line back would change the cell:
        BlanksBeforeCode,
        AliveTestNotPositive,
        MapPositionWithoutFile,
        NotKept
    };
    static CellFault CellProblem(Kind kind, int cell, const QString& text);
    // Why a cell that CellsNotKept names comes back changed.
    static CellFault NotKeptFault(Kind kind, int cell);
    // The cells that reading the row's line back would change (NotKept); none when the line
    // gives back the row as it is.
    static QList<int> CellsNotKept(Kind kind, const Row& row);

    // The lengths of ID code, priority and type code from the last "FORMAT=" line of the
    // translation's ID-code file (a type-code file takes them from its ID-code file); 0 when
    // the file cannot be read or has no such line.
    struct CodeLengths {
        qint16 IdCode = 0;
        qint16 Prio = 0;
        qint16 TypeCode = 0;
    };
    static CodeLengths ReadCodeLengths(const QString& editedPath);

    explicit TranslationFileModel(Kind kind = Kind::TypeCodes) : m_kind(kind) {}

    // False when the file cannot be read: the model is then empty, and a save creates the file.
    bool Load(const QString& path);
    const QString& FileName() const { return m_fileName; }
    Kind FileKind() const { return m_kind; }

    QByteArray Serialize() const;
    // Replaces the file in one step; on failure the file and the rows stay as they were.
    bool Save(QString& error) const;

    const std::vector<Row>& Rows() const { return m_rows; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // A row is padded or cut to the kind's cell count.
    void SetRow(int index, const Row& row);
    int AddRow(const Row& row);
    void DeleteRow(int index);
    // Stable sort by one cell's text, without regard to case. Returns, for each new
    // position, the row's position before.
    std::vector<int> SortByCell(int cell, bool ascending);

private:
    Row Normalised(Row row) const;

    Kind m_kind;
    QString m_fileName;
    QStringList m_headerLines;
    QStringList m_trailerLines;
    std::vector<Row> m_rows;
};
