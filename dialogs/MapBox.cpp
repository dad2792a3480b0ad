/*
 * Shows one map picture in its own window with scroll bars, a zoom and a flashing cross on the
 * location of DispatchState's current map reference. The constructor builds the widgets and calls
 * Form_Load, which parses the reference, loads the picture through LoadPicture and hands its size
 * to MapView. MapView holds all the geometry, and ApplyView copies its results onto the widgets
 * after every zoom, scroll or resize. The m_applying flag stops ApplyView's own bar updates from
 * feeding back into the scroll handlers.
 */
#include "dialogs/MapBox.h"

#include "core/dispatch/DispatchState.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "core/text/OutsideName.h"
#include "dialogs/DetailWindows.h"
#include "dialogs/FormPositions.h"
#include "dialogs/LocalObjectFiles.h"
#include "dialogs/MapReference.h"
#include "dialogs/ObjectFiles.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/PathResolver.h"
#include "platform/ValueConversion.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <cmath>

namespace {

const QString MapFormName = QStringLiteral("MapBox");
constexpr qint32 MapNameRefusedText = 5672;
// Each arm reaches 10 pixels from the centre, so the X spans 20 by 20 pixels.
constexpr int CrossHalf = 10;
constexpr int CrossPen = 2;
// 9270 by 7365 twips at 15 a pixel.
constexpr int MapInitialWidth = 618;
constexpr int MapInitialHeight = 491;

// The X of the location, painted over the picture.
class CrossOverlay : public QWidget {
public:
    // Mouse events pass through to ImagePic below, so its event filter still sees the pointer. No
    // background is painted, so the picture shows around the lines.
    explicit CrossOverlay(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    QPoint centre;
    QColor colour = Qt::white;
    bool crossShown = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // This is false when the map reference has no X and Y.
        if (!crossShown)
            return;
        QPainter painter(this);
        painter.setPen(QPen(colour, CrossPen));
        painter.drawLine(centre + QPoint(-CrossHalf, -CrossHalf), centre + QPoint(CrossHalf, CrossHalf));
        painter.drawLine(centre + QPoint(-CrossHalf, CrossHalf), centre + QPoint(CrossHalf, -CrossHalf));
    }
};

}  // namespace

MapBox::MapBox(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(MapFormName);
    setFocusPolicy(Qt::StrongFocus);
    ImagePic = new QLabel(this);
    // Scaled contents stretch the pixmap to whatever size ApplyView gives the label, which is how
    // the zoom shows.
    ImagePic->setScaledContents(true);
    ImagePic->setMouseTracking(true);
    ImagePic->setCursor(Qt::CrossCursor);
    ImagePic->installEventFilter(this);
    Line_Cross = new CrossOverlay(this);
    HScroll = new QScrollBar(Qt::Horizontal, this);
    VScroll = new QScrollBar(Qt::Vertical, this);
    // The bars run from 0 to 100, the share that MapView computes. The filter lets + and - zoom
    // while a bar has focus.
    for (QScrollBar* bar : {HScroll, VScroll}) {
        bar->setRange(0, 100);
        bar->installEventFilter(this);
    }
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setAutoFillBackground(true);
    // Only panel 0 stretches, taking the free width. Clicks on each panel reach
    // StatusBar_PanelClick, numbered from 1.
    for (int panel = 0; panel < PanelCount; ++panel) {
        Panels[size_t(panel)] = new QLabel(StatusBar);
        Panels[size_t(panel)]->installEventFilter(this);
        StatusBar->addPermanentWidget(Panels[size_t(panel)], panel == 0 ? 1 : 0);
    }
    Panels[1]->setToolTip(QStringLiteral("Find"));
    Panels[2]->setToolTip(QStringLiteral("Zoom out"));
    Panels[3]->setToolTip(QStringLiteral("Zoom in"));
    // ApplyView sets the bar values itself with m_applying raised; without this check each such
    // set would scroll again and recurse into ApplyView.
    connect(HScroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_applying)
            return;
        m_view.ScrollH(value);
        ApplyView();
    });
    connect(VScroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_applying)
            return;
        m_view.ScrollV(value);
        ApplyView();
    });
    Timer_Flash = new QTimer(this);
    Timer_Flash->setInterval(FlashIntervalMs);
    connect(Timer_Flash, &QTimer::timeout, this, [this] { Timer_Flash_Timer(); });
    resize(MapInitialWidth, MapInitialHeight);
    Form_Load();
    Timer_Flash->start();
}

void MapBox::Form_Load()
{
    // The stored position is restored, and later saved, only when no other map window is open.
    const int otherWindows = int(DetailWindows::OpenMapWindows().size());
    RestoreFormPosition(*this, otherWindows);
    m_LoadedLocationFromRegistry = otherWindows == 0;

    const DispatchState& current = Dispatch();
    const MapReference reference = MapReference::Parse(current.CurrentMapName);
    m_crossShown = reference.HasLocation;
    m_AlarmLocationX = reference.X;
    m_AlarmLocationY = reference.Y;
    m_view.SetLocation(m_AlarmLocationX, m_AlarmLocationY);
    // Panels 1 to 3 hold find, zoom out and zoom in, panels 4 and 5 the pointer's X and Y, panel 6
    // the date and panel 7 the time.
    Panels[1]->setText(GetText(1500));
    Panels[2]->setText(GetText(1501));
    Panels[3]->setText(GetText(1502));
    Panels[6]->setText(FormatDate(Clock::Now(), QStringLiteral("Short Date")));
    Panels[7]->setText(FormatDate(Clock::Now(), QStringLiteral("Long Time")));
    m_MapName = reference.FileName;
    m_CompleteMapName = current.CurrentTranslationFile + u'\\' + current.CurrentMapName;

    ImagePic->hide();
    LoadPicture(reference.FileName, current.CurrentTranslationFile, current.CurrentMapCaption);
    const QPixmap picture = ImagePic->pixmap();
    // The pixmap's own size is the 100 % size; a failed load gives 0 by 0.
    m_view.SetPicture(picture.width(), picture.height());

    // DefaultZoom is rounded, so "150.4" gives 150; anything outside 10 to 1000 falls back to 100.
    const double zoom = std::nearbyint(Val(ReadIni(QStringLiteral("General"), QStringLiteral("DefaultZoom"), QStringLiteral("100"))));
    const bool zoomAllowed = zoom >= MapView::MinZoom && zoom <= MapView::MaxZoom;
    // The view size from Layout must exist before the first SetZoom computes bar values. That
    // first SetZoom does not lay out again, so Form_Resize runs once more afterwards for the
    // zoomed size.
    Form_Resize();
    m_view.SetZoom(zoomAllowed ? int(zoom) : 100);
    ImagePic->show();
    Form_Resize();
    ApplyView();
}

void MapBox::LoadPicture(const QString& name, const QString& translation, const QString& caption)
{
    m_picturePath.clear();
    QPixmap picture;
    ObjectFiles& files = StationObjectFiles();
    const bool bare = !name.contains(u'\\');
    // Both come from an event or a translation file: each may only name one path part.
    const bool allowed = !bare || (OutsideName::Accept(translation, MapNameRefusedText) &&
                                   OutsideName::Accept(name, MapNameRefusedText));
    // A bare name becomes a path in the translation's maps folder, e.g. "EN" and "city.bmp" give
    // "Maps/EN/city.bmp".
    if (bare)
        m_MapName = QStringLiteral("Maps/") + translation + u'/' + name;
    // A refused name loads nothing and leaves the picture null, but the title is still set.
    if (!files.IsLocal()) {
        QByteArray bytes;
        if (allowed && files.Read(m_MapName, bytes) == ObjectFiles::Result::Done)
            picture.loadFromData(bytes);
        setWindowTitle(caption + QStringLiteral(" - ") + m_MapName);
    } else if (bare) {
        if (allowed) {
            files.MakeFolder(QStringLiteral("Maps/") + translation);
            m_picturePath = LocalObjectFiles::FullPath(m_MapName);
            picture.load(m_picturePath);
        }
        setWindowTitle(caption + QStringLiteral(" - ") + State().SharedFolder + m_MapName);
    } else {
        // A path of the ID code's own map field, as the operator wrote it.
        m_picturePath = PathResolver::Resolve(QString(name).replace(u'\\', u'/'));
        picture.load(m_picturePath);
        setWindowTitle(caption + QStringLiteral(" - ") + m_MapName);
    }
    // A null picture still replaces the label's pixmap and leaves PictureLoaded false.
    m_pictureLoaded = !picture.isNull();
    ImagePic->setPixmap(picture);
}

void MapBox::Form_Resize()
{
    m_view.SetFrame(width(), height(), StatusBar->sizeHint().height(), HScroll->sizeHint().height(),
                    VScroll->sizeHint().width());
    m_view.Layout();
    ApplyView();
}

void MapBox::ApplyView()
{
    m_applying = true;
    const int statusHeight = StatusBar->sizeHint().height();
    StatusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    HScroll->setVisible(m_view.HScrollShown());
    VScroll->setVisible(m_view.VScrollShown());
    HScroll->setGeometry(0, m_view.ViewHeight(), m_view.ViewWidth(), HScroll->sizeHint().height());
    VScroll->setGeometry(m_view.ViewWidth(), 0, VScroll->sizeHint().width(), m_view.ViewHeight());
    HScroll->setValue(m_view.HScrollValue());
    VScroll->setValue(m_view.VScrollValue());
    // Left and Top are 0 or less, so the label reaches past the view's top-left corner and
    // scrolling is done by moving it.
    ImagePic->setGeometry(m_view.Left(), m_view.Top(), m_view.Width(), m_view.Height());
    Line_Cross->setGeometry(0, 0, m_view.ViewWidth(), m_view.ViewHeight());
    // This order keeps the cross above the picture, and the bars and status bar above both, since
    // the picture may reach under them.
    Line_Cross->raise();
    HScroll->raise();
    VScroll->raise();
    StatusBar->raise();
    CalcCross();
    m_applying = false;
}

void MapBox::SetZoom(int zoom)
{
    if (!m_view.SetZoom(zoom))
        return;
    ApplyView();
}

void MapBox::AdjustZoom(QChar key)
{
    if (key == u'+')
        SetZoom(m_view.CurrentZoom() + MapView::ZoomStep);
    else if (key == u'-')
        SetZoom(m_view.CurrentZoom() - MapView::ZoomStep);
}

void MapBox::CalcCross()
{
    // Line_Cross is created as a CrossOverlay in the constructor.
    auto* cross = static_cast<CrossOverlay*>(Line_Cross);
    cross->centre = m_view.CrossCenter();
    cross->crossShown = m_crossShown;
    cross->colour = m_flashRed ? QColor(255, 0, 0) : QColor(255, 255, 255);
    cross->update();
}

void MapBox::FindAlarmCenter()
{
    m_view.FindAlarmCenter();
    ApplyView();
}

void MapBox::ImagePic_MouseMove(int x, int y)
{
    // The label sits at the picture's offset, so x and y are already picture coordinates; e.g. 300
    // at 150 % is map pixel 200.
    const QPoint point = m_view.MapPoint(x, y);
    Panels[4]->setText(QStringLiteral("X: ") + QString::number(point.x()));
    Panels[5]->setText(QStringLiteral("Y: ") + QString::number(point.y()));
}

void MapBox::ImagePic_DblClick()
{
    // Builds "/X/Y", the location part that MapReference::Parse reads after a file name.
    const QString x = Panels[4]->text().section(u':', 1).trimmed();
    const QString y = Panels[5]->text().section(u':', 1).trimmed();
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(u'/' + x + u'/' + y);
}

void MapBox::StatusBar_PanelClick(int panel)
{
    // Panel 2 finds the location, panel 3 zooms out and panel 4 zooms in; other numbers do
    // nothing.
    if (panel == 2)
        FindAlarmCenter();
    else if (panel == 3)
        SetZoom(m_view.CurrentZoom() - MapView::ZoomStep);
    else if (panel == 4)
        SetZoom(m_view.CurrentZoom() + MapView::ZoomStep);
}

void MapBox::Timer_Flash_Timer()
{
    m_flashRed = !m_flashRed;
    Panels[7]->setText(FormatDate(Clock::Now(), QStringLiteral("Long Time")));
    CalcCross();
}

bool MapBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImagePic) {
        if (event->type() == QEvent::MouseMove) {
            const QPointF at = static_cast<QMouseEvent*>(event)->position();
            ImagePic_MouseMove(int(at.x()), int(at.y()));
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            ImagePic_DblClick();
        }
        return false;
    }
    // Plus and minus on a focused bar zoom and are consumed, so the bar never sees them; other
    // keys pass on.
    if ((watched == HScroll || watched == VScroll) && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text == QStringLiteral("+") || text == QStringLiteral("-")) {
            AdjustZoom(text.front());
            return true;
        }
        return false;
    }
    // A double click acts for its first click and once more for itself.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (int panel = 0; panel < PanelCount; ++panel) {
            if (watched == Panels[size_t(panel)]) {
                // Panels[1] becomes panel 2, the find panel.
                StatusBar_PanelClick(panel + 1);
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MapBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centring on the location runs only on the first show; later shows keep the user's scroll.
    if (m_activated)
        return;
    m_activated = true;
    CalcCross();
    FindAlarmCenter();
}

void MapBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void MapBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // The key still goes on to QWidget after the zoom check.
    if (text.size() == 1)
        AdjustZoom(text.front());
    QWidget::keyPressEvent(event);
}

void MapBox::closeEvent(QCloseEvent* event)
{
    // Only the window that restored the stored position writes it back.
    if (m_LoadedLocationFromRegistry)
        SaveFormPosition(*this);
    Timer_Flash->stop();
    DetailWindows::OpenMapWindows().remove(m_Index);
    event->accept();
}
