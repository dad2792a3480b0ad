#pragma once

#include "platform/ControlError.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

// The serial port control: port number, settings text ("9600,n,8,1"), handshaking and input
// length as the control had them, on QSerialPort. Port number n is the device named by key
// COM<n> of section [SerialDevices] of the program's main settings file, else /dev/ttyS<n-1>.
// Operations that can fail return false and leave ErrorNumber and ErrorDescription set;
// a successful one clears them. A device that goes away (read error, hang-up) closes the port.
class CommPort : public QObject {
    Q_OBJECT

public:
    // Values of CommEvent.
    enum CommEvents { comEvReceive = 2 };
    enum HandshakeConstants { comNone = 0, comXOnXoff = 1, comRTS = 2, comRTSXOnXOff = 3 };
    // The control's error numbers.
    enum CommErrors {
        comInvalidPropertyValue = 380,
        comInvalidPortNumber = 8002,
        comPortAlreadyOpen = 8005,
        comPortNotAvailable = 8010,
    };

    explicit CommPort(QObject* parent = nullptr);
    ~CommPort() override;

    // The program's main settings file, read at every open for the device of a port number.
    static void SetSettingsFile(const QString& path);
    static QString DevicePath(int portNumber);

    int PortNumber() const { return m_portNumber; }
    // Not while the port is open.
    bool SetPortNumber(int portNumber);

    QString Settings() const { return m_settings; }
    // The text is kept even when it is not valid, so that opening fails instead of using
    // other settings than those asked for; an open port takes valid settings at once.
    bool SetSettings(const QString& settings);

    int Handshaking() const { return m_handshaking; }
    bool SetHandshaking(int handshaking);

    // 0: Input takes everything waiting.
    int InputLen() const { return m_inputLen; }
    void SetInputLen(int inputLen);

    bool PortOpen() const;
    bool SetPortOpen(bool open);

    int InBufferCount() const;
    // The waiting bytes (at most InputLen of them), taken out of the input buffer.
    QByteArray Input();
    // Hands the bytes to the line at once; false when the port is not open.
    bool Output(const QByteArray& bytes);

    // The event of the latest OnComm.
    int CommEvent() const { return m_commEvent; }

    int ErrorNumber() const { return m_error.Number; }
    QString ErrorDescription() const { return m_error.Description; }

signals:
    void OnComm();

private:
    bool ApplyLineSettings();
    void OnReadyRead();
    void OnPortError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QString m_device;
    int m_portNumber = 1;
    QString m_settings = QStringLiteral("9600,n,8,1");
    int m_handshaking = comNone;
    int m_inputLen = 0;
    int m_commEvent = 0;
    ControlError m_error;
};
