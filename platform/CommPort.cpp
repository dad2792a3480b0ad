/*
 * Wraps QSerialPort as the serial port control. The setters keep the port number, settings text
 * and handshaking. SetPortOpen applies the line settings through ApplyLineSettings, then resolves
 * the device path and opens the device. An open port takes new settings and handshaking at once.
 * Each readyRead becomes an OnComm signal with CommEvent set to receive, and a resource or read
 * error closes the port. Every setter and operation that can fail ends through m_error, so its
 * result and the error fields agree.
 */
#include "platform/CommPort.h"

#include "platform/CommSettings.h"
#include "platform/Profile.h"

#include <QFileInfo>

namespace {

// Shared by every CommPort; it is empty until SetSettingsFile, and while empty DevicePath uses
// only the /dev/ttyS fallback.
QString& SettingsFile()
{
    static QString path;
    return path;
}

// Maps the control's handshaking values to QSerialPort; comNone and any other value give no flow
// control.
QSerialPort::FlowControl ToFlowControl(int handshaking)
{
    switch (handshaking) {
    case CommPort::comXOnXoff: return QSerialPort::SoftwareControl;
    // A line cannot do both at once; RTS/CTS is the one that protects the data.
    case CommPort::comRTS:
    case CommPort::comRTSXOnXOff: return QSerialPort::HardwareControl;
    default: return QSerialPort::NoFlowControl;
    }
}

bool IsPseudoTerminal(const QString& device)
{
    // The canonical path resolves links, so a configured device that is a link to a
    // pseudo-terminal counts too.
    return QFileInfo(device).canonicalFilePath().startsWith(QLatin1String("/dev/pts/"));
}

}  // namespace

CommPort::CommPort(QObject* parent) : QObject(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &CommPort::OnReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &CommPort::OnPortError);
}

CommPort::~CommPort() = default;

void CommPort::SetSettingsFile(const QString& path)
{
    SettingsFile() = path;
}

QString CommPort::DevicePath(int portNumber)
{
    // Example: port 3 with no COM3 key, or with no settings file, gives /dev/ttyS2.
    const QString key = QStringLiteral("COM%1").arg(portNumber);
    QString device;
    if (!SettingsFile().isEmpty())
        device = Profile::GetString(QStringLiteral("SerialDevices"), key, QString(), SettingsFile());
    if (device.isEmpty())
        device = QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
    return device;
}

bool CommPort::SetPortNumber(int portNumber)
{
    // The open device stays as it was resolved at open, so the number cannot change under it.
    if (m_port.isOpen())
        return m_error.Fail(comPortAlreadyOpen, QStringLiteral("Port already open"));
    if (portNumber < 1)
        return m_error.Fail(comInvalidPortNumber, QStringLiteral("Invalid port number"));
    m_portNumber = portNumber;
    return m_error.Succeed();
}

bool CommPort::SetSettings(const QString& settings)
{
    m_settings = settings;
    // An invalid text is still kept, and ApplyLineSettings fails on it again at the next open.
    if (!CommSettings::Parse(settings))
        return m_error.Fail(comInvalidPropertyValue, QStringLiteral("Invalid property value (Settings \"%1\")").arg(settings));
    if (m_port.isOpen())
        return ApplyLineSettings();
    return m_error.Succeed();
}

bool CommPort::SetHandshaking(int handshaking)
{
    if (handshaking < comNone || handshaking > comRTSXOnXOff)
        return m_error.Fail(comInvalidPropertyValue, QStringLiteral("Invalid property value (Handshaking %1)").arg(handshaking));
    m_handshaking = handshaking;
    // A closed port only stores the value; ApplyLineSettings hands it to the port at the next
    // open.
    if (m_port.isOpen() && !m_port.setFlowControl(ToFlowControl(handshaking)))
        return m_error.Fail(comInvalidPropertyValue, m_port.errorString());
    return m_error.Succeed();
}

void CommPort::SetInputLen(int inputLen)
{
    // Negative lengths count as 0, which means read everything.
    m_inputLen = inputLen > 0 ? inputLen : 0;
}

bool CommPort::ApplyLineSettings()
{
    const std::optional<CommSettings> settings = CommSettings::Parse(m_settings);
    if (!settings)
        return m_error.Fail(comInvalidPropertyValue, QStringLiteral("Invalid property value (Settings \"%1\")").arg(m_settings));
    // Parse accepts 4 data bits, but QSerialPort's smallest is 5, so a text that parses can still
    // fail here.
    if (settings->DataBits < QSerialPort::Data5)
        return m_error.Fail(comInvalidPropertyValue, QStringLiteral("%1 data bits are not supported here").arg(settings->DataBits));

    // The kernel keeps an open pseudo-terminal at 8 data bits without parity and refuses a
    // change to either; the line still carries every byte, so that is no failure.
    const bool fixedFrame = m_port.isOpen() && IsPseudoTerminal(m_device);
    // On a closed port QSerialPort keeps these values and uses them when it opens, so this also
    // works before open. The && chain stops at the first refused setting.
    bool applied = m_port.setBaudRate(settings->BaudRate);
    applied = applied && (m_port.setDataBits(static_cast<QSerialPort::DataBits>(settings->DataBits)) || fixedFrame);
    applied = applied && (m_port.setParity(settings->Parity) || fixedFrame);
    applied = applied && m_port.setStopBits(settings->StopBits) && m_port.setFlowControl(ToFlowControl(m_handshaking));
    if (!applied)
        return m_error.Fail(comInvalidPropertyValue, QStringLiteral("Settings \"%1\": %2").arg(m_settings, m_port.errorString()));
    // A refused change that was tolerated on a pseudo-terminal leaves the port's error set;
    // clearing it keeps that error from showing later.
    m_port.clearError();
    return m_error.Succeed();
}

bool CommPort::PortOpen() const
{
    return m_port.isOpen();
}

bool CommPort::SetPortOpen(bool open)
{
    if (!open) {
        if (m_port.isOpen())
            m_port.close();
        return m_error.Succeed();
    }
    if (m_port.isOpen())
        return m_error.Fail(comPortAlreadyOpen, QStringLiteral("Port already open"));

    // Settings before the device: a port with wrong settings must not open at all.
    if (!ApplyLineSettings())
        return false;
    // The device is resolved at each open, so an edited settings file takes effect at the next
    // open. m_device lets ApplyLineSettings check for a pseudo-terminal while the port is open.
    const QString device = DevicePath(m_portNumber);
    m_device = device;
    m_port.setPortName(device);
    if (!m_port.open(QIODevice::ReadWrite)) {
        // A missing device is reported as a bad port number, and any other failure as port not
        // available.
        const int number = m_port.error() == QSerialPort::DeviceNotFoundError ? comInvalidPortNumber
                                                                              : comPortNotAvailable;
        const QString description = QStringLiteral("COM%1 (%2): %3").arg(m_portNumber).arg(device, m_port.errorString());
        // The error text is already in the description; clearing leaves the closed port without a
        // stale error.
        m_port.clearError();
        return m_error.Fail(number, description);
    }
    return m_error.Succeed();
}

int CommPort::InBufferCount() const
{
    return m_port.isOpen() ? static_cast<int>(m_port.bytesAvailable()) : 0;
}

QByteArray CommPort::Input()
{
    if (!m_port.isOpen())
        return {};
    // With InputLen 10 and 25 bytes waiting, one call returns 10 bytes and leaves 15.
    return m_inputLen > 0 ? m_port.read(m_inputLen) : m_port.readAll();
}

bool CommPort::Output(const QByteArray& bytes)
{
    if (!m_port.isOpen())
        return m_error.Fail(comPortNotAvailable, QStringLiteral("Operation valid only when the port is open"));
    // A short write or -1 counts as a failure, with the port's own error text.
    if (m_port.write(bytes) != bytes.size())
        return m_error.Fail(comPortNotAvailable, m_port.errorString());
    // The control wrote to the driver at once; a port closed right after must not lose it.
    m_port.flush();
    return m_error.Succeed();
}

void CommPort::OnReadyRead()
{
    // Set before the emit so that handlers reading CommEvent see the receive event.
    m_commEvent = comEvReceive;
    emit OnComm();
}

void CommPort::OnPortError(QSerialPort::SerialPortError error)
{
    // The device went away (unplugged adapter, hung-up pseudo-terminal). Left open, the port
    // reports the failed read again at once without end; closed, the owner sees it closed
    // and opens it again later.
    if ((error == QSerialPort::ResourceError || error == QSerialPort::ReadError) && m_port.isOpen())
        m_port.close();
}
