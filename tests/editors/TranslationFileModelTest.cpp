// Reading and saving translation files: rows, kept lines, the saved form and failed saves.
#include "TestSupport.h"

#include "editors/TranslationFileModel.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = TranslationFileModel::Kind;

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    TranslationFileModel model(TranslationFileModel::KindOfPath(path));
    ASSERT_TRUE(model.Load(path));
    ASSERT_EQ(model.RowCount(), 2);
    EXPECT_EQ(model.Rows()[0],
              QStringList({"1234", "ABC", QString::fromUtf8("Caf\u00e9 Bank"), "60", "plan.bmp", "120", "80", "77", "3",
                           "Cust", "X", "", "9999"}));
    QString error;
    ASSERT_TRUE(model.Save(error)) << error.toStdString();
    EXPECT_EQ(ReadBytes(path), SavedForm);
}

TEST(TranslationFileModel, EditedRowChangesOnlyItsLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Main.IDCode");
    WriteBytes(path, SavedForm);
    TranslationFileModel model(Kind::IDCodes);
    ASSERT_TRUE(model.Load(path));
    TranslationFileModel::Row row = model.Rows()[1];
    row[2] = "Shop North";
    row[TranslationFileModel::MatchCLIDCell] = "X";
    model.SetRow(1, row);
    QString error;
    ASSERT_TRUE(model.Save(error));
    QByteArray expected = SavedForm;
    expected.replace("88;Shop;;;;;;0;1;;", "88;Shop North;;;;;;1;1;;");
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(TranslationFileModel, LinesAreReadAndWrittenInTheSavedForm)
{
    struct Case {
        Kind kind;
        QString read;
        QString written;
    };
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
    WriteBytes(path, "   ; head  \n\n  format=0,4,4,1,5,2,0,0,0,0 \r\n  BA ; 1 ;Burglary;  \r\n;mid\nBARE\nAB;2\n; tail");
    TranslationFileModel model(TranslationFileModel::KindOfPath(path));
    ASSERT_EQ(model.FileKind(), Kind::TypeCodes);
    ASSERT_TRUE(model.Load(path));
    EXPECT_EQ(model.Rows()[0], QStringList({"BA ", " 1 ", "Burglary", ""}));
    EXPECT_EQ(model.Serialize(), QByteArray("; head\r\nformat=0,4,4,1,5,2,0,0,0,0\r\n\r\n"
                                            "BA ; 1 ;Burglary;;\r\nAB;2;;;\r\n;mid\r\nBARE\r\n; tail\r\n\r\n"));
}

TEST(TranslationFileModel, AddCopyDeleteAndSortWorkOnTheRows)
{
    TranslationFileModel model(Kind::TypeCodes);
    model.AddRow({"BA", "1", "Burglary"});
    model.AddRow({"ab", "2", "Alarm", "R", "cut"});
    model.AddRow(model.Rows()[0]);
    EXPECT_EQ(model.Rows()[1], QStringList({"ab", "2", "Alarm", "R"}));
    model.SortByCell(0, true);
    EXPECT_EQ(model.Rows()[0][0], "ab");
    model.SortByCell(2, false);
    EXPECT_EQ(model.Rows()[2][2], "Alarm");
    model.DeleteRow(0);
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
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString error;
    if (!QFileInfo(folder).isWritable()) {
        EXPECT_FALSE(model.Save(error));
        EXPECT_FALSE(error.isEmpty());
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ReadBytes(path), QByteArray("BA;1;Burglary;;\r\n"));
    EXPECT_EQ(model.RowCount(), 2);
    ASSERT_TRUE(model.Save(error));
    EXPECT_TRUE(ReadBytes(path).contains("FI;2;Fire;;\r\n"));

    // Whatever the rights: a folder standing where the file should go.
    const QString folderPath = dir.filePath("Folder.TypeCode");
    ASSERT_TRUE(QDir().mkpath(folderPath));
    TranslationFileModel blocked(Kind::TypeCodes);
    blocked.Load(folderPath);
    blocked.AddRow({"FI", "2", "Fire"});
    error.clear();
    EXPECT_FALSE(blocked.Save(error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(blocked.RowCount(), 1);
    EXPECT_TRUE(QFileInfo(folderPath).isDir());
}

TEST(TranslationFileModel, MissingFileLoadsEmptyAndSaveCreatesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("New.IDCode");
    TranslationFileModel model(Kind::IDCodes);
    EXPECT_FALSE(model.Load(path));
    EXPECT_EQ(model.RowCount(), 0);
    model.AddRow({"1"});
    QString error;
    ASSERT_TRUE(model.Save(error));
    EXPECT_EQ(ReadBytes(path), QByteArray("\r\n1;;;;;;;0;0;;\r\n\r\n"));
}

TEST(TranslationFileModel, CellsThatWouldBreakTheLineAreNamed)
{
    struct Case {
        Kind kind;
        int cell;
        QString text;
        bool refused;
    };
    const Case cases[] = {
        {Kind::IDCodes, 2, "Bank; North", true},  {Kind::IDCodes, 0, "12/3", true},
        {Kind::IDCodes, 4, "maps/a.bmp", true},   {Kind::IDCodes, 2, "A/B shop", false},
        {Kind::IDCodes, 12, "line\nbreak", true}, {Kind::TypeCodes, 0, "A/B", false},
        {Kind::TypeCodes, 2, QString::fromUtf8("\u4e2d"), true},
        {Kind::TypeCodes, 2, QString::fromUtf8("Caf\u00e9"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!TranslationFileModel::CellProblem(c.kind, c.cell, c.text).isEmpty(), c.refused)
            << c.text.toStdString();
}

}  // namespace
