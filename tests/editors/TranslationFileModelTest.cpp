// Reading and saving translation files: rows, kept lines, the saved form and failed saves.
#include "TestSupport.h"

#include "editors/TranslationFileModel.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = TranslationFileModel::Kind;

// Gives an empty array when the file cannot be opened, so a missing file compares like an empty
// one; tests that need real content check for emptiness themselves.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from the helper, so a failed open does not stop the
// calling test.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file already in the saved form: FORMAT= line, comments, accents in Windows-1252.
const QByteArray SavedForm = "FORMAT=0,4,4,1,5,2,0,0,0,0\r\n"
                             "; Bank branch codes\r\n"
                             "\r\n"
                             "1234/ABC;Caf\xe9 Bank;60;plan.bmp/120/80;77;3;Cust;1;0;9999;\r\n"
                             "88;Shop;;;;;;0;1;;\r\n"
                             "; between\r\n"
                             "\r\n";

TEST(TranslationFileModel, SavedFormRoundTripsByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Main.IDCode");
    WriteBytes(path, SavedForm);
    // KindOfPath picks the kind from the extension; here ".IDCode" gives the ID-code kind.
    TranslationFileModel model(TranslationFileModel::KindOfPath(path));
    ASSERT_TRUE(model.Load(path));
    // Only data lines count as rows; the FORMAT= line, the comments and the blank lines are kept
    // apart from them.
    ASSERT_EQ(model.RowCount(), 2);
    // One line spreads over thirteen cells. "1234/ABC" splits at its slash into cells 0 and 1,
    // "plan.bmp/120/80" into cells 4 to 6, and the flags "1;0" read as "X" and "". Byte 0xE9 comes
    // back as é.
    EXPECT_EQ(model.Rows()[0],
              QStringList({"1234", "ABC", QString::fromUtf8("Caf\u00e9 Bank"), "60", "plan.bmp", "120", "80", "77", "3",
                           "Cust", "X", "", "9999"}));
    QString error;
    ASSERT_TRUE(model.Save(error)) << error.toStdString();
    // Saving unchanged rows must give back every byte, kept lines and CRLF endings included.
    EXPECT_EQ(ReadBytes(path), SavedForm);
}

TEST(TranslationFileModel, EditedRowChangesOnlyItsLine)
{
    struct Case {
        QByteArray file;
        int row;
        std::vector<std::pair<int, QString>> cells;
        QByteArray lineBefore;
        QByteArray lineAfter;
    };
    // In the first case, setting MatchCLIDCell to "X" turns the first flag from 0 to 1. In the
    // second case, interval "0" and an emptied map file are written as empty fields, the map's
    // position goes with the map, and clearing CLIDResetsAliveTestCell turns the second flag from
    // 1 to 0.
    const Case cases[] = {
        {SavedForm, 1, {{2, "Shop North"}, {TranslationFileModel::MatchCLIDCell, "X"}}, "88;Shop;;;;;;0;1;;",
         "88;Shop North;;;;;;1;1;;"},
        // The fixture's map, alive-test interval and second flag taken away.
        {ReadBytes(Fixture("translations/Editor.IDCode")), 2,
         {{3, "0"}, {4, ""}, {TranslationFileModel::CLIDResetsAliveTestCell, ""}},
         "77;Depot;15 min;\\maps\\other\\site.png/5/6;;;;1;1; R1 ;", "77;Depot;;;;;;1;0; R1 ;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineBefore.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath("Main.IDCode");
        WriteBytes(path, c.file);
        TranslationFileModel model(Kind::IDCodes);
        ASSERT_TRUE(model.Load(path));
        // The row is a copy, so editing it changes nothing until SetRow hands it back.
        TranslationFileModel::Row row = model.Rows()[size_t(c.row)];
        for (const auto& [cell, text] : c.cells)
            row[cell] = text;
        model.SetRow(c.row, row);
        QString error;
        ASSERT_TRUE(model.Save(error));
        // The expected bytes are the input with only that one line swapped, so any change to
        // another line fails the comparison.
        QByteArray expected = c.file;
        ASSERT_TRUE(expected.contains(c.lineBefore));
        expected.replace(c.lineBefore, c.lineAfter);
        EXPECT_EQ(ReadBytes(path), expected);
    }
}

TEST(TranslationFileModel, LinesAreReadAndWrittenInTheSavedForm)
{
    struct Case {
        Kind kind;
        QString read;
        QString written;
    };
    // In these cases only the first "/" of the code splits it ("/x" is dropped). An interval of 0
    // or without a number is left empty, but "15 min" is kept. A map file without a position is
    // written as "plan.bmp//", and a position without a map is dropped. A missing first flag
    // becomes 1 and a missing second one 0, and " yes " reads as 0. Type-code lines are cut or
    // padded to four fields.
    const Case cases[] = {
        {Kind::IDCodes, "1234;Bank;60;plan.bmp/120/80;;;;1", "1234;Bank;60;plan.bmp/120/80;;;;1;0;;"},
        {Kind::IDCodes, "1234/abc/x;Bank", "1234/abc;Bank;;;;;;1;0;;"},
        {Kind::IDCodes, "77;Shop;0;plan.bmp;;;;0;1;55", "77;Shop;;plan.bmp//;;;;0;1;55;"},
        {Kind::IDCodes, "88;Shop;abc;/10/20;;;; yes ; 1", "88;Shop;;;;;;0;1;;"},
        {Kind::IDCodes, "99;Shop;15 min", "99;Shop;15 min;;;;;1;0;;"},
        {Kind::TypeCodes, "BA;1;Burglary;BR;extra", "BA;1;Burglary;BR;"},
        {Kind::TypeCodes, "AB;2", "AB;2;;;"},
        // A type code keeps its "/".
        {Kind::TypeCodes, "A/B;3;Fire;", "A/B;3;Fire;;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslationFileModel::FormatRow(c.kind, TranslationFileModel::ParseDataLine(c.kind, c.read)), c.written)
            << c.read.toStdString();
}

TEST(TranslationFileModel, OddSpacingCommentsAndBareLinesGoToTheKeptBlocks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Main.TypeCode");
    // The input mixes LF and CRLF endings, adds spaces around lines and fields, puts a lowercase
    // format line in, has a line with no semicolon ("BARE"), and sets a comment between the rows.
    WriteBytes(path, "   ; head  \n\n  format=0,4,4,1,5,2,0,0,0,0 \r\n  BA ; 1 ;Burglary;  \r\n;mid\nBARE\nAB;2\n; tail");
    TranslationFileModel model(TranslationFileModel::KindOfPath(path));
    ASSERT_EQ(model.FileKind(), Kind::TypeCodes);
    ASSERT_TRUE(model.Load(path));
    // Spaces inside fields are kept ("BA ", " 1 "), but the blanks that end the last field are
    // not.
    EXPECT_EQ(model.Rows()[0], QStringList({"BA ", " 1 ", "Burglary", ""}));
    // The head comment and the format line are trimmed. Both rows are written together, ";mid" and
    // "BARE" follow them in their first order, and every line ends in CRLF.
    EXPECT_EQ(model.Serialize(), QByteArray("; head\r\nformat=0,4,4,1,5,2,0,0,0,0\r\n\r\n"
                                            "BA ; 1 ;Burglary;;\r\nAB;2;;;\r\n;mid\r\nBARE\r\n; tail\r\n\r\n"));
}

TEST(TranslationFileModel, AddCopyDeleteAndSortWorkOnTheRows)
{
    TranslationFileModel model(Kind::TypeCodes);
    // Rows are given fewer or more cells than the kind has. Row 1 loses its fifth cell "cut".
    model.AddRow({"BA", "1", "Burglary"});
    model.AddRow({"ab", "2", "Alarm", "R", "cut"});
    model.AddRow(model.Rows()[0]);
    EXPECT_EQ(model.Rows()[1], QStringList({"ab", "2", "Alarm", "R"}));
    // Each new place tells where the row stood before.
    EXPECT_EQ(model.SortByCell(0, true), std::vector<int>({1, 0, 2}));
    EXPECT_EQ(model.Rows()[0][0], "ab");
    // Descending by name puts the two "Burglary" rows first and "Alarm" last.
    model.SortByCell(2, false);
    EXPECT_EQ(model.Rows()[2][2], "Alarm");
    model.DeleteRow(0);
    // An index past the end deletes nothing, so two rows remain.
    model.DeleteRow(7);
    EXPECT_EQ(model.RowCount(), 2);
}

TEST(TranslationFileModel, FailedSaveKeepsFileAndEdits)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/Main.TypeCode";
    WriteBytes(path, "BA;1;Burglary;;\r\n");
    TranslationFileModel model(Kind::TypeCodes);
    ASSERT_TRUE(model.Load(path));
    model.AddRow({"FI", "2", "Fire"});
    // The folder loses its write right; the file itself keeps its own.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString error;
    // Where taking the right away does not stop writing, the failure is not checked, but the
    // checks that follow still run.
    if (!QFileInfo(folder).isWritable()) {
        EXPECT_FALSE(model.Save(error));
        EXPECT_FALSE(error.isEmpty());
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A failed save must leave the old bytes on disk and keep the added row in the model.
    EXPECT_EQ(ReadBytes(path), QByteArray("BA;1;Burglary;;\r\n"));
    EXPECT_EQ(model.RowCount(), 2);
    // Once the rights are back, the same model saves without being loaded again.
    ASSERT_TRUE(model.Save(error));
    EXPECT_TRUE(ReadBytes(path).contains("FI;2;Fire;;\r\n"));

    // Whatever the rights: a folder standing where the file should go.
    const QString folderPath = dir.filePath("Folder.TypeCode");
    ASSERT_TRUE(QDir().mkpath(folderPath));
    TranslationFileModel blocked(Kind::TypeCodes);
    // Load on a folder is not checked; the row added after it is the model's only row.
    blocked.Load(folderPath);
    blocked.AddRow({"FI", "2", "Fire"});
    error.clear();
    EXPECT_FALSE(blocked.Save(error));
    EXPECT_FALSE(error.isEmpty());
    // The row stays in the model, and the folder is neither removed nor replaced.
    EXPECT_EQ(blocked.RowCount(), 1);
    EXPECT_TRUE(QFileInfo(folderPath).isDir());
}

TEST(TranslationFileModel, MissingFileLoadsEmptyAndSaveCreatesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("New.IDCode");
    TranslationFileModel model(Kind::IDCodes);
    // A missing file loads as false with no rows, but the path is kept for the later save.
    EXPECT_FALSE(model.Load(path));
    EXPECT_EQ(model.RowCount(), 0);
    model.AddRow({"1"});
    QString error;
    ASSERT_TRUE(model.Save(error));
    // Row {"1"} is padded to thirteen cells; its empty flags are written as 0;0. The blank lines
    // around it are written even with no comments.
    EXPECT_EQ(ReadBytes(path), QByteArray("\r\n1;;;;;;;0;0;;\r\n\r\n"));
}

TEST(TranslationFileModel, CellsThatWouldBreakTheLineAreNamed)
{
    using Fault = TranslationFileModel::CellFault;
    struct Case {
        Kind kind;
        int cell;
        QString text;
        Fault fault;
    };
    // A slash is refused where it would split a field on reading: the code, the originator, the
    // map file and the positions. Backslashes, a slash in a name and a slash in a type code are
    // accepted. Characters outside Windows-1252 are refused, but é and € are in it. A code of only
    // blanks counts as empty, while an empty originator is allowed.
    const Case cases[] = {
        {Kind::IDCodes, 2, "Bank; North", Fault::Semicolon},
        {Kind::IDCodes, 0, "12/3", Fault::Slash},
        {Kind::IDCodes, 1, "ORIG/2", Fault::Slash},
        {Kind::IDCodes, 4, "maps/a.bmp", Fault::Slash},
        {Kind::IDCodes, 4, "\\maps\\a.bmp", Fault::None},
        {Kind::IDCodes, 6, "8/0", Fault::Slash},
        {Kind::IDCodes, 2, "A/B shop", Fault::None},
        {Kind::IDCodes, 12, "line\nbreak", Fault::LineBreak},
        {Kind::IDCodes, 9, "cr\r", Fault::LineBreak},
        {Kind::TypeCodes, 0, "A/B", Fault::None},
        {Kind::TypeCodes, 3, "R;S", Fault::Semicolon},
        {Kind::TypeCodes, 2, QString::fromUtf8("\u4e2d"), Fault::OutsideCodePage},
        {Kind::TypeCodes, 2, QString::fromUtf8("Caf\u00e9 \u20ac"), Fault::None},
        {Kind::IDCodes, 0, "", Fault::EmptyCode},
        {Kind::IDCodes, 0, "   ", Fault::EmptyCode},
        {Kind::TypeCodes, 0, " ", Fault::EmptyCode},
        {Kind::IDCodes, 1, "", Fault::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslationFileModel::CellProblem(c.kind, c.cell, c.text), c.fault) << c.text.toStdString();
}

// A row the editor takes is written so that the file reads it back as it is; the cells it
// would not get back are named. Each accepted row goes through a real save and load.
TEST(TranslationFileModel, RowsReadBackAsTheyWereWrittenOrTheChangedCellsAreNamed)
{
    struct Case {
        const char* name;
        Kind kind;
        QStringList row;
        QList<int> notKept;
    };
    // Cells not kept are ones the reader would change or drop. Blanks in front of a code are
    // trimmed, interval 0 and "abc" are emptied, a position without a map file is lost, and a type
    // code that is empty loses cells 0 to 2.
    const Case cases[] = {
        {"full ID-code row", Kind::IDCodes, {"1234", "ABC", "Bank", "60", "plan.bmp", "1", "2", "77", "3", "C", "X", "X", "9"}, {}},
        {"code with blanks behind", Kind::IDCodes, {"12 ", "", "Shop"}, {}},
        {"interval with a unit", Kind::IDCodes, {"12", "", "Shop", "15 min"}, {}},
        {"map file without position", Kind::IDCodes, {"12", "", "", "", "plan.bmp"}, {}},
        {"blanks inside and around fields", Kind::IDCodes, {"12", "", " Shop ", "", "", "", "", " 7 ", " 3", "C "}, {}},
        {"type code with blanks behind", Kind::TypeCodes, {"BA ", "1", "Burglary", "BR"}, {}},
        {"type code with a slash", Kind::TypeCodes, {"A/B", "1", "", ""}, {}},
        {"no code", Kind::TypeCodes, {"", "1", "Fire", ""}, {0, 1, 2}},
        {"no code, no originator", Kind::IDCodes, {"", "", "Shop"}, {}},
        {"blanks in front of the code", Kind::IDCodes, {"  12", "", "Shop"}, {0}},
        {"blanks in front of a type code", Kind::TypeCodes, {" BA", "1", "", ""}, {0}},
        {"interval 0", Kind::IDCodes, {"12", "", "Shop", "0"}, {3}},
        {"interval without a number", Kind::IDCodes, {"12", "", "Shop", "abc"}, {3}},
        {"map position without a map file", Kind::IDCodes, {"12", "", "", "", "", "10", "20"}, {5, 6}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TranslationFileModel::Row row = c.row;
        // CellsNotKept and the read-back comparison expect a full-width row, so the case's short
        // list is padded with empty cells.
        while (row.size() < TranslationFileModel::CellCount(c.kind))
            row << QString();
        EXPECT_EQ(TranslationFileModel::CellsNotKept(c.kind, row), c.notKept);
        if (!c.notKept.isEmpty())
            continue;
        const QString path = dir.filePath(c.kind == Kind::IDCodes ? "Round.IDCode" : "Round.TypeCode");
        TranslationFileModel written(c.kind);
        // Every case reuses one path, so the result of the first load (no file yet) is ignored and
        // any rows left by the previous case are deleted.
        written.Load(path);
        while (written.RowCount() > 0)
            written.DeleteRow(0);
        written.AddRow(row);
        QString error;
        ASSERT_TRUE(written.Save(error)) << error.toStdString();
        TranslationFileModel read(c.kind);
        ASSERT_TRUE(read.Load(path));
        ASSERT_EQ(read.RowCount(), 1);
        EXPECT_EQ(read.Rows()[0], row);
    }
}

// Saving never turns a row into a comment: a line read as a row stays a row through any
// number of saves, and the second save writes the bytes of the first.
TEST(TranslationFileModel, NoRowIsLostBySaving)
{
    const struct {
        Kind kind;
        QByteArray line;
    } cases[] = {
        {Kind::IDCodes, "/;Bank;60"},
        {Kind::IDCodes, "/ABC;Bank"},
        {Kind::IDCodes, "/"},
        {Kind::IDCodes, "77;Shop;0;;10/20"},
        {Kind::TypeCodes, "A/B;;"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const QString path = dir.filePath(c.kind == Kind::IDCodes ? "Lost.IDCode" : "Lost.TypeCode");
        // A line without a semicolon gets one appended, so "/" is stored as "/;".
        WriteBytes(path, "; head\r\n" + c.line + (c.line.contains(';') ? "" : ";") + "\r\n");
        QByteArray saved;
        // Round 0 fixes the saved bytes. Rounds 1 and 2 load and save again and must keep one row
        // and the same bytes.
        for (int round = 0; round < 3; ++round) {
            TranslationFileModel model(c.kind);
            ASSERT_TRUE(model.Load(path));
            ASSERT_EQ(model.RowCount(), 1) << "round " << round << ": " << ReadBytes(path).toStdString();
            QString error;
            ASSERT_TRUE(model.Save(error)) << error.toStdString();
            if (round > 0) {
                EXPECT_EQ(ReadBytes(path), saved);
            }
            saved = ReadBytes(path);
        }
    }
}

// Every field kind, comments, spaces inside fields and a "FORMAT=" line, in the form the
// editor writes.
TEST(TranslationFileModel, FixtureFilesRoundTripByteForByte)
{
    for (const QString name : {"Editor.IDCode", "Editor.TypeCode"}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QByteArray original = ReadBytes(Fixture("translations/" + name));
        // An empty read would mean the fixture was not found, and it would still pass the byte
        // comparison, so emptiness is ruled out first.
        ASSERT_FALSE(original.isEmpty()) << name.toStdString();
        WriteBytes(path, original);
        TranslationFileModel model(TranslationFileModel::KindOfPath(path));
        ASSERT_TRUE(model.Load(path));
        QString error;
        ASSERT_TRUE(model.Save(error)) << error.toStdString();
        EXPECT_EQ(ReadBytes(path), original) << name.toStdString();
        if (model.FileKind() == Kind::IDCodes) {
            ASSERT_EQ(model.RowCount(), 4);
            // Flags stored as 1 read back as "X", and the last cell keeps its blanks (" R1 ").
            EXPECT_EQ(model.Rows()[2], QStringList({"77", "", "Depot", "15 min", "\\maps\\other\\site.png", "5", "6", "",
                                                    "", "", "X", "X", " R1 "}));
        }
    }
}

TEST(TranslationFileModel, CodeLengthsComeFromTheLastFormatLineOfTheIDCodeFile)
{
    QTemporaryDir dir;
    // Only the last FORMAT= line counts, whatever its case and the blanks around its numbers. Its
    // second field gives IdCode, its fourth Prio and its sixth TypeCode.
    WriteBytes(dir.filePath("Main.IDCode"), "format=0,4,4,1,5,2\r\n1;A\r\n FORMAT= 0 , 6.5 , 6 , 2 , 8 , 3 \r\n");
    // The type-code file's own FORMAT line, with its 9s, is not the one used.
    WriteBytes(dir.filePath("Main.TypeCode"), "FORMAT=0,9,9,9,9,9\r\n");
    const auto lengths = TranslationFileModel::ReadCodeLengths(dir.filePath("Main.IDCode"));
    EXPECT_EQ(lengths.IdCode, 6);  // 6.5 rounds to even
    EXPECT_EQ(lengths.Prio, 2);
    EXPECT_EQ(lengths.TypeCode, 3);
    // A type-code file takes them from its ID-code file, whatever its case on disk.
    QFile::rename(dir.filePath("Main.IDCode"), dir.filePath("main.idcode"));
    EXPECT_EQ(TranslationFileModel::ReadCodeLengths(dir.filePath("Main.TypeCode")).TypeCode, 3);
    // A name that is neither kind reads its own lines; a missing file gives 0.
    WriteBytes(dir.filePath("Other.txt"), "FORMAT=0,1,0,2,0,3\r\n");
    // For "0,1,0,2,0,3" the sixth field, 3, becomes TypeCode.
    EXPECT_EQ(TranslationFileModel::ReadCodeLengths(dir.filePath("Other.txt")).TypeCode, 3);
    EXPECT_EQ(TranslationFileModel::ReadCodeLengths(dir.filePath("Gone.TypeCode")).IdCode, 0);
}

}  // namespace
