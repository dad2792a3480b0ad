/*
 * Passes a list model through unchanged except for its horizontal headers: a section given a
 * caption by SetHeader shows that text and alignment, while every other section falls back to the
 * model's own header.
 */
#include "mainwindow/lists/HeaderCaptionModel.h"

HeaderCaptionModel::HeaderCaptionModel(QObject* parent) : QIdentityProxyModel(parent) {}

void HeaderCaptionModel::SetHeader(int section, const QString& text, Qt::Alignment alignment)
{
    m_texts.insert(section, text);
    m_alignments.insert(section, alignment);
    // Views repaint only this header section.
    emit headerDataChanged(Qt::Horizontal, section, section);
}

QVariant HeaderCaptionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && m_texts.contains(section)) {
        if (role == Qt::DisplayRole)
            return m_texts.value(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_alignments.value(section) | Qt::AlignVCenter);
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}
