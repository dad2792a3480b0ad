#include "editors/TranslationColumns.h"

namespace {

const TranslationColumn IDCodeColumns[] = {
    {1701, "900"}, {1702, "1110"}, {1703, "2175"}, {1704, "850"},       {1705, "1365"},
    {1706, "630"}, {1707, "600"},  {1708, "900"},  {1709, "600"},       {942, "600"},
    {943, "600", true},            {944, "600", true},                  {948, "900"},
};

const TranslationColumn TypeCodeColumns[] = {
    {1710, "1035"}, {1711, "750"}, {1712, "3500"}, {1713, "1300"},
};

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
    return kind == TranslationFileModel::Kind::IDCodes && cell >= 4 && cell <= 6;
}

}  // namespace TranslationColumns
