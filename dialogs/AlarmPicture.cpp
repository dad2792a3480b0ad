/*
 * Shows a cycle of alarm or speech pictures in a window of its own: Form_Load picks the list and
 * the interval from the dispatch state, LoadNewPicture shows entry n of the list, and
 * Timer_Change_Timer steps through the entries, going back to the first when an entry is empty. A
 * picture that cannot be loaded sets an error text, which paintEvent draws in the window.
 */
#include "dialogs/AlarmPicture.h"

#include "core/dispatch/DispatchState.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "dialogs/AlarmPictureList.h"
#include "platform/PathResolver.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace {

// 4680 x 3090 twips at 15 twips a pixel.
constexpr int DefaultWidth = 312;
constexpr int DefaultHeight = 206;

}  // namespace

AlarmPicture::AlarmPicture(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("AlarmPicture");
    // Deleting on close frees the window and its timer once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    Picture_Alarm = new QLabel(this);
    Picture_Alarm->setObjectName("Picture_Alarm");
    Picture_Alarm->setGeometry(0, 0, DefaultWidth, DefaultHeight);
    Timer_Change = new QTimer(this);
    connect(Timer_Change, &QTimer::timeout, this, &AlarmPicture::Timer_Change_Timer);
    resize(DefaultWidth, DefaultHeight);
    Form_Load();
}

void AlarmPicture::Form_Load()
{
    // The flag is read once here; a later change does not switch the list of a window already
    // open.
    const bool speech = Dispatch().ShowSpeechPictures;
    m_pictureList = ReadIni(QStringLiteral("General"), speech ? QStringLiteral("SpeechPictures")
                                                              : QStringLiteral("AlarmPictures"), QString());
    const int interval = speech ? Config().SpeechPictureTime : Config().AlarmPictureTime;
    LoadNewPicture(0);
    // With an interval of 0 or below, only the first picture is shown and no timer runs.
    if (interval > 0)
        Timer_Change->start(interval);
}

bool AlarmPicture::LoadNewPicture(int pictureNumber)
{
    const QString name = AlarmPictureList::Entry(m_pictureList, pictureNumber, State().DataFolder);
    // An empty name means the list has no entry n; the false result is what makes the timer go
    // back to the start.
    if (name.isEmpty())
        return false;
    const QPixmap picture(PathResolver::Resolve(name));
    if (picture.isNull()) {
        m_errorText = QStringLiteral("Picture '") + name + QStringLiteral("' not found...");
        Picture_Alarm->hide();
        update();
    } else {
        Picture_Alarm->setPixmap(picture);
        Picture_Alarm->resize(picture.size());
        Picture_Alarm->show();
    }
    // The window takes the label's size, even with the label hidden; after a failed first load
    // that is the default 312 x 206.
    resize(Picture_Alarm->size());
    return true;
}

void AlarmPicture::Timer_Change_Timer()
{
    ++m_pictureIndex;
    // If the next entry is empty, the cycle starts again at 0; if entry 0 is empty too, the window
    // stays as it is.
    if (!LoadNewPicture(m_pictureIndex)) {
        m_pictureIndex = 0;
        LoadNewPicture(0);
    }
}

void AlarmPicture::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_errorText.isEmpty())
        return;
    QPainter painter(this);
    // The window is filled first, then the message is drawn at the top left.
    painter.fillRect(rect(), palette().window());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, m_errorText);
}

void AlarmPicture::closeEvent(QCloseEvent* event)
{
    // The timer is stopped first so that no other picture is loaded while the window closes.
    Timer_Change->stop();
    QWidget::closeEvent(event);
}
