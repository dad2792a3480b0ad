#pragma once

#include "editors/TranslationFileModel.h"

#include <QString>
#include <QtGlobal>

#include <span>

// The columns of a translation file's list, one per cell: the language text of the caption
// (also the row dialog's label), the width in twips when the settings have none, and
// whether the cell is a centred flag.
struct TranslationColumn {
    qint32 caption;
    const char* defaultWidth;
    bool centred = false;
};

namespace TranslationColumns {

std::span<const TranslationColumn> Of(TranslationFileModel::Kind kind);
// The section of "Quelvar.INI" that keeps the column widths of the kind.
QString WidthSection(TranslationFileModel::Kind kind);
// Map file, X and Y of an ID-code row: hidden while maps are off.
bool IsMapCell(TranslationFileModel::Kind kind, int cell);

}  // namespace TranslationColumns
