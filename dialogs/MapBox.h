#pragma once

#include "dialogs/MapView.h"

#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QScrollBar;
class QStatusBar;
class QTimer;

// The map window of one map reference: the picture, zoomable and scrollable, with the
// location flashing as a red X. It takes the reference and translation from DispatchState
// while it loads.
class MapBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int FlashIntervalMs = 200;
    static constexpr int PanelCount = 8;

    explicit MapBox(QWidget* parent = nullptr);

    QString m_MapName;
    qint32 m_AlarmLocationX = 0;
    qint32 m_AlarmLocationY = 0;
    bool m_LoadedLocationFromRegistry = false;
    qint32 m_Index = 0;
    QString m_CompleteMapName;

    // The file the picture was loaded from; empty when none was looked for.
    const QString& PicturePath() const { return m_picturePath; }
    bool PictureLoaded() const { return m_pictureLoaded; }
    bool CrossShown() const { return m_crossShown; }
    bool FlashRed() const { return m_flashRed; }
    const MapView& View() const { return m_view; }

    void SetZoom(int zoom);
    void AdjustZoom(QChar key);
    void CalcCross();
    void FindAlarmCenter();
    // The pointer over the picture element at (x, y) from its top-left corner.
    void ImagePic_MouseMove(int x, int y);
    void ImagePic_DblClick();
    // Panels counted from 1.
    void StatusBar_PanelClick(int panel);
    void Timer_Flash_Timer();

    QLabel* ImagePic;
    QScrollBar* HScroll;
    QScrollBar* VScroll;
    QStatusBar* StatusBar;
    std::array<QLabel*, PanelCount> Panels{};
    QWidget* Line_Cross;
    QTimer* Timer_Flash;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void LoadPicture(const QString& reference, const QString& translation, const QString& caption);
    void Form_Resize();
    void ApplyView();

    MapView m_view;
    QString m_picturePath;
    bool m_pictureLoaded = false;
    bool m_crossShown = true;
    bool m_flashRed = false;
    bool m_activated = false;
    bool m_applying = false;
};
