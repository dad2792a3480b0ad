#pragma once

#include <QIdentityProxyModel>
#include <QMap>
#include <QString>

// A list model shown under column headers that the window sets (from language texts),
// whatever headers the model itself gives.
class HeaderCaptionModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit HeaderCaptionModel(QObject* parent = nullptr);

    void SetHeader(int section, const QString& text, Qt::Alignment alignment = Qt::AlignLeft);
    QString Header(int section) const { return m_texts.value(section); }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QMap<int, QString> m_texts;
    QMap<int, Qt::Alignment> m_alignments;
};
