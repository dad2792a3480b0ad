/*
 * Supplies the translation editor's columns for each kind of code file as caption text numbers
 * with default widths, the settings section that stores their widths, and which ID-code cells are
 * map cells.
 */
#include "editors/TranslationColumns.h"

namespace {

// Wide enough for their English captions.
const TranslationColumn IDCodeColumns[] = {
    {1701, "900"},  {1702, "1110"}, {1703, "2175"}, {1704, "1600"},       {1705, "1365"},
    {1706, "630"},  {1707, "600"},  {1708, "1850"}, {1709, "1600"},       {942, "1050"},
    {943, "1200", true},            {944, "1500", true},                  {948, "1450"},
};

const TranslationColumn TypeCodeColumns[] = {
    {1710, "1035"}, {1711, "750"}, {1712, "3500"}, {1713, "1650"},
};

// Each table must have as many entries as the model has cells of its kind, so adding a column to
// only one of them fails to compile.
static_assert(std::size(IDCodeColumns) == TranslationFileModel::IDCodeCells);
static_assert(std::size(TypeCodeColumns) == TranslationFileModel::TypeCodeCells);

}  // namespace

namespace TranslationColumns {

std::span<const TranslationColumn> Of(TranslationFileModel::Kind kind)
{
    if (kind == TranslationFileModel::Kind::IDCodes)
        return IDCodeColumns;
    return TypeCodeColumns;
}

QString WidthSection(TranslationFileModel::Kind kind)
{
    return kind == TranslationFileModel::Kind::IDCodes ? QStringLiteral("ListView_Codes_IdCodes")
                                                       : QStringLiteral("ListView_Codes_TypeCodes");
}

bool IsMapCell(TranslationFileModel::Kind kind, int cell)
{
    // Only cells 4, 5 and 6 are map cells, and only for ID codes.
    return kind == TranslationFileModel::Kind::IDCodes && cell >= 4 && cell <= 6;
}

}  // namespace TranslationColumns
