#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QSoundEffect;

// The multimedia control: a device type and a file, the commands "Open", "Close", "Prev",
// "Play" and "Stop", the mode, and one Done event per command given while Notify was set.
// Without an audio output "Open" fails at once with Error set: the effect would claim to play
// and never finish. Done always comes as a later event, never inside a command.
class SoundDevice : public QObject {
    Q_OBJECT
public:
    // Values of Mode.
    enum Modes { mciModeNotOpen = 524, mciModeStop = 525, mciModePlay = 526 };
    // Values that Done carries.
    enum NotifyCodes { mciSuccessful = 1, mciSuperseded = 2, mciAborted = 4, mciFailure = 8 };
    // Values of Error; 0 is none.
    enum Errors { mciNoDevice = 1, mciNotOpen = 2, mciFileNotLoaded = 3, mciUnknownCommand = 4 };

    explicit SoundDevice(QObject* parent = nullptr);
    ~SoundDevice() override;

    void SetDeviceType(const QString& deviceType) { m_deviceType = deviceType; }
    QString DeviceType() const { return m_deviceType; }
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    QString FileName() const { return m_fileName; }
    // The end of the next command is reported by Done.
    void SetNotify(bool notify) { m_notify = notify; }
    bool Notify() const { return m_notify; }
    // Commands never block here; kept for callers that set it.
    void SetWait(bool wait) { m_wait = wait; }

    virtual void Command(const QString& command);
    virtual int Mode() const;

    int Error() const { return m_error; }
    QString ErrorMessage() const;

signals:
    void Done(int notifyCode);

private:
    void Open();
    void Close();
    void Play();
    void Stop();
    void Finish(int notifyCode);
    void OnPlayingChanged();

    QString m_deviceType;
    QString m_fileName;
    bool m_notify = false;
    bool m_wait = true;
    bool m_playing = false;
    bool m_donePending = false;
    int m_error = 0;
    std::unique_ptr<QSoundEffect> m_effect;
};
