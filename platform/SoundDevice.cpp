/*
 * Runs a QSoundEffect from text commands: Command dispatches to Open, Close, Play and Stop, each
 * of which sets m_error, and Mode reads m_effect and m_playing. Play records in m_donePending
 * whether its end is to be reported. The effect's signals end a play through Finish, which posts
 * Done as a queued event. Play and Stop need an earlier Open, or they fail with mciNotOpen.
 */
#include "platform/SoundDevice.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QSoundEffect>
#include <QUrl>

SoundDevice::SoundDevice(QObject* parent) : QObject(parent) {}

SoundDevice::~SoundDevice() = default;

void SoundDevice::Command(const QString& command)
{
    // Names match regardless of case and outer blanks, so " Play " plays; "prev" only checks that
    // a device is open.
    const QString name = command.trimmed().toLower();
    if (name == QLatin1String("open"))
        Open();
    else if (name == QLatin1String("close"))
        Close();
    else if (name == QLatin1String("prev"))
        m_error = m_effect ? 0 : int(mciNotOpen);
    else if (name == QLatin1String("play"))
        Play();
    else if (name == QLatin1String("stop"))
        Stop();
    else
        m_error = mciUnknownCommand;
}

int SoundDevice::Mode() const
{
    if (!m_effect)
        return mciModeNotOpen;
    return m_playing ? mciModePlay : mciModeStop;
}

QString SoundDevice::ErrorMessage() const
{
    switch (m_error) {
    case 0:
        return QString();
    case mciNoDevice:
        return QStringLiteral("No audio output device");
    case mciNotOpen:
        return QStringLiteral("The device is not open");
    case mciFileNotLoaded:
        return QStringLiteral("The sound file cannot be loaded");
    default:
        return QStringLiteral("Unknown command");
    }
}

void SoundDevice::Open()
{
    Close();
    if (QMediaDevices::audioOutputs().isEmpty()) {
        m_error = mciNoDevice;
        return;
    }
    m_effect = std::make_unique<QSoundEffect>();
    connect(m_effect.get(), &QSoundEffect::playingChanged, this, &SoundDevice::OnPlayingChanged);
    connect(m_effect.get(), &QSoundEffect::statusChanged, this, [this] {
        if (m_effect && m_effect->status() == QSoundEffect::Error && m_playing)
            Finish(mciFailure);
    });
    m_effect->setSource(QUrl::fromLocalFile(m_fileName));
    // Only a failure known at once is reported here; a file that fails while still loading shows
    // later as mciFileNotLoaded from Play, or as a mciFailure end through the statusChanged
    // handler.
    m_error = m_effect->status() == QSoundEffect::Error ? int(mciFileNotLoaded) : 0;
}

void SoundDevice::Close()
{
    m_playing = false;
    m_effect.reset();
    m_error = 0;
}

void SoundDevice::Play()
{
    // Notify covers one command only: it is taken and cleared here, so a later Play without
    // SetNotify reports nothing.
    const bool notify = m_notify;
    m_notify = false;
    if (!m_effect || m_effect->status() == QSoundEffect::Error) {
        m_error = m_effect ? int(mciFileNotLoaded) : int(mciNotOpen);
        if (notify)
            QMetaObject::invokeMethod(this, [this] { emit Done(mciFailure); }, Qt::QueuedConnection);
        return;
    }
    m_error = 0;
    // A play still running is restarted; only the new command's end is reported.
    m_playing = false;
    // Both flags are cleared before stop(), so a playingChanged raised by stopping the old play
    // finds m_playing false and reports nothing for it.
    m_donePending = false;
    m_effect->stop();
    m_donePending = notify;
    m_playing = true;
    m_effect->play();
}

void SoundDevice::Stop()
{
    m_notify = false;
    if (!m_effect) {
        m_error = mciNotOpen;
        return;
    }
    m_error = 0;
    m_effect->stop();
    if (m_playing)
        Finish(mciAborted);
}

void SoundDevice::Finish(int notifyCode)
{
    m_playing = false;
    if (!m_donePending)
        return;
    m_donePending = false;
    // The caller may be inside a command; the end is its own event.
    QMetaObject::invokeMethod(this, [this, notifyCode] { emit Done(notifyCode); }, Qt::QueuedConnection);
}

void SoundDevice::OnPlayingChanged()
{
    // A not-playing effect whose file is still Loading is not taken as the end; only a stop after
    // loading ends the play with mciSuccessful.
    if (m_effect && !m_effect->isPlaying() && m_playing && m_effect->status() != QSoundEffect::Loading)
        Finish(mciSuccessful);
}
