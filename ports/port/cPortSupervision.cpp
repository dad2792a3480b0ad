/*
 * Opens, watches and closes the port's channel on each supervision tick. OpenPort is the tick. It
 * rereads PortDisable when the settings file's time changes and closes a disabled port. Otherwise,
 * once the reopen countdown has run out, it tries to open a channel that is not open, logging
 * "opened" and "open failed" once per change, and then passes the outcome to the service hook.
 * AttemptOpen sets up the serial port or socket from the channel settings, ChannelIsOpen tests
 * each type's open state, and ClosePort closes whatever the type uses. m_OpenPortBusy stops
 * OpenPort from running again inside itself.
 */
#include "ports/port/cPort.h"

#include "ports/port/PortChannels.h"
#include "ports/port/PortDisable.h"
#include "ports/port/PortHooks.h"
#include "ports/port/PortTexts.h"
#include "ports/port/settings/PortSettingsReader.h"

#include "core/text/LanguageTexts.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/log/SystemLog.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"

#include <QFileInfo>

using PortTables::PortType;

// For example, RS-232 port 3 with setting "9600,n,8,1" gives " (PortSettings = COM3:9600,n,8,1,
// MessageFormat = <format text>) "; the POP3 text leaves out the message format.
QString cPort::ChannelPart() const
{
    const PortChannelSettings& channel = m_Settings.Channel;
    const QString format = ", MessageFormat = " + channel.m_MessageFormatAsText + ") ";
    switch (channel.m_PortType) {
    case PortType::Rs232:
        return " (PortSettings = COM" + QString::number(channel.m_PortNumber) + ":" + channel.m_PortSetting + format;
    case PortType::Udp:
        return " (PortSettings = " + channel.m_PortSetting + ":" + QString::number(channel.m_PortNumber) + format;
    case PortType::Pop3:
        return " (POP3 server = " + channel.m_PortSetting + ":" + QString::number(channel.m_PortNumber) + ") ";
    default:
        return " (PortSettings = " + channel.m_PortSetting + format;
    }
}

// A TCP server counts as open while its listener listens, whether or not a caller is connected;
// file, HTTP, POP3 and other types without a channel always count as open.
bool cPort::ChannelIsOpen() const
{
    PortChannels& channels = Channels();
    const Winsock* socket = nullptr;
    switch (m_Settings.Channel.m_PortType) {
    case PortType::Rs232: {
        const CommPort* serial = channels.MSComm.Existing(m_CommObjectIndex);
        return serial && serial->PortOpen();
    }
    case PortType::TcpClient:
        socket = channels.Winsock_Client.Existing(m_CommObjectIndex);
        return socket && socket->State() == Winsock::sckConnected;
    case PortType::TcpServer:
        socket = channels.Winsock_Server_Connect.Existing(m_CommObjectIndex);
        return socket && socket->State() == Winsock::sckListening;
    case PortType::Udp:
        socket = channels.Winsock_UDP.Existing(m_CommObjectIndex);
        return socket && socket->State() == Winsock::sckOpen;
    default:
        return true;
    }
}

bool cPort::AttemptOpen(QString& error)
{
    const PortChannelSettings& channel = m_Settings.Channel;
    // Each attempt resets the receive count and throws away undecoded text, so a reopened port's
    // decoder starts from nothing.
    m_Input.m_ReceiveCount = 0;
    m_Input.m_AlarmBuffer.clear();
    PortChannels& channels = Channels();
    // failure.Number stays 0 while every step succeeds, and that is what the success test at the
    // end checks.
    ControlError failure;
    // Every failing step counts; the text is the latest one's, as the control's error was.
    const auto note = [&failure](bool succeeded, int number, const QString& description) {
        if (!succeeded)
            failure.Fail(number, description);
        return succeeded;
    };

    switch (channel.m_PortType) {
    case PortType::Rs232: {
        CommPort& serial = *channels.MSComm.At(m_CommObjectIndex);
        // After each step the error number and text are read from the serial control itself.
        const auto step = [&](bool succeeded) { return note(succeeded, serial.ErrorNumber(), serial.ErrorDescription()); };
        const bool numberSet = step(serial.SetPortNumber(channel.m_PortNumber));
        const bool settingsSet = step(serial.SetSettings(channel.m_PortSetting));
        const bool handshakingSet = step(serial.SetHandshaking(channel.m_Handshaking));
        serial.SetInputLen(0);
        // Opened with a refused number, the line would be another port's device.
        if (numberSet && settingsSet && handshakingSet)
            step(serial.SetPortOpen(true));
        break;
    }
    case PortType::TcpClient: {
        // Its outcome comes as the socket's connect or error event.
        Winsock& socket = *channels.Winsock_Client.At(m_CommObjectIndex);
        socket.Close();
        socket.SetRemotePort(channel.m_PortNumber);
        socket.SetRemoteHost(channel.m_PortSetting);
        socket.Connect();
        // Returns true at once and leaves error untouched; OpenPort does not log the outcome for
        // this type.
        return true;
    }
    case PortType::TcpServer: {
        Winsock& listener = *channels.Winsock_Server_Connect.At(m_CommObjectIndex);
        const auto step = [&](bool succeeded) { return note(succeeded, listener.ErrorNumber(), listener.ErrorDescription()); };
        listener.Close();
        listener.SetLocalPort(channel.m_PortNumber);
        // A refused address must not leave the port listening on every address.
        const QString& address = channel.m_BindSocketToAddress;
        // With no bind address, Listen runs without a Bind.
        if (address.isEmpty() || step(listener.Bind(channel.m_PortNumber, address)))
            step(listener.Listen());
        break;
    }
    case PortType::Udp: {
        Winsock& socket = *channels.Winsock_UDP.At(m_CommObjectIndex);
        const auto step = [&](bool succeeded) { return note(succeeded, socket.ErrorNumber(), socket.ErrorDescription()); };
        socket.Close();
        socket.SetRemotePort(channel.m_PortNumber);
        socket.SetRemoteHost(channel.m_PortSetting);
        // The receiver sends to the port's number, bound to an address or not; a port the
        // system chose could never be reached.
        socket.SetLocalPort(channel.m_PortNumber);
        const QString& address = channel.m_BindSocketToAddress;
        if (address.isEmpty() || step(socket.Bind(channel.m_PortNumber, address)))
            step(socket.Connect());
        break;
    }
    default:
        // Types without a channel report success and leave error untouched.
        return true;
    }
    error = failure.Description;
    return failure.Number == 0;
}

void cPort::ReadPortDisableWhenChanged()
{
    const QFileInfo file(PathResolver::Resolve(PortIniFile(m_PortName)));
    const QDateTime modified = file.lastModified();
    // A missing file gives an invalid time and keeps the last PortDisable value.
    if (!modified.isValid())
        return;
    const DateValue fileTime = DateValue::FromDateTime(modified);
    // The key is reread only when the file's time differs from the one stored at the last read.
    if (fileTime == m_Supervision.m_SettingsFileTime)
        return;
    m_Supervision.m_SettingsFileTime = fileTime;
    m_Supervision.m_PortDisable = PortSettingsReader::ReadPortDisable(m_PortName);
    WriteSysLog(
        PortHead() + " " + GetText(PortTexts::PortDisableRead) + " (PortDisable=" + m_Supervision.m_PortDisable + ")", 2);
}

bool cPort::OpenPort(qint32 timerInterval)
{
    const PortChannelSettings& channel = m_Settings.Channel;
    // While busy or shutting down, the call returns false without servicing the port.
    if (m_Supervision.m_OpenPortBusy || State().ShuttingDown)
        return false;

    ReadPortDisableWhenChanged();
    if (PortDisable::IsDisabled(m_Supervision.m_PortDisable, Clock::Now())) {
        // A disabled port's reopen delay keeps counting down, and the port is closed again on
        // every tick it stays disabled.
        if (m_Supervision.m_ReopenCountdown > 0)
            m_Supervision.m_ReopenCountdown -= timerInterval;
        ClosePort();
        return false;
    }

    m_Supervision.m_OpenPortBusy = true;
    bool result = true;
    switch (channel.m_PortType) {
    case PortType::Rs232:
    case PortType::TcpClient:
    case PortType::TcpServer:
    case PortType::Udp:
        // An open channel skips the attempt, but the modem countdowns and the result below are
        // still set.
        if (ChannelIsOpen())
            break;
        if (m_Supervision.m_ReopenCountdown > 0) {
            m_Supervision.m_ReopenCountdown -= timerInterval;
        } else {
            QString error;
            const bool opened = AttemptOpen(error);
            // Every attempt, successful or not, re-arms the delay: a ReopenInterval of 30 gives
            // 30000 ms, and each tick takes timerInterval off it.
            m_Supervision.m_ReopenCountdown = channel.m_ReopenInterval * 1000;
            // A TCP client's outcome comes later as a socket event, so nothing is logged for it
            // here.
            if (channel.m_PortType != PortType::TcpClient) {
                if (opened) {
                    m_Supervision.m_WeAreInError = false;
                    WriteSysLog(PortHead() + ChannelPart() + GetText(PortTexts::Opened), 2);
                    m_Service.m_HaventReceivedTestTelegram = false;
                } else if (!m_Supervision.m_WeAreInError) {
                    WriteSysLog(PortHead() + ChannelPart() + GetText(PortTexts::OpenFailed) + " (" + error + ")", 1);
                    m_Supervision.m_WeAreInError = true;
                }
            }
        }
        // A GSM modem is initialised and polled as soon as its line is open.
        m_Modem.m_SIMPollCountdown = 0;
        m_Modem.m_ModemInitCountdown = 0;
        // True only for an open RS-232 or UDP channel; TCP client and server give false here even
        // when open.
        result = (channel.m_PortType == PortType::Rs232 || channel.m_PortType == PortType::Udp) && ChannelIsOpen();
        break;
    default:
        if (m_Supervision.m_ReopenCountdown > 0) {
            m_Supervision.m_ReopenCountdown -= timerInterval;
            break;
        }
        // A file port uses the file flag, an HTTP port the HTTP flag, and every other type the
        // POP3 flag.
        bool* started = channel.m_PortType == PortType::File   ? &m_Supervision.m_FileScanIsAlreadyInitialized
                        : channel.m_PortType == PortType::Http ? &m_Supervision.m_HTTPIsAlreadyInitialized
                                                               : &m_Supervision.m_POP3MessageFileScanIsAlreadyInitialized;
        // Each flag is only ever set here, so "opened" is logged once per port for these types.
        if (!*started) {
            WriteSysLog(PortHead() + ChannelPart() + GetText(PortTexts::Opened), 2);
            *started = true;
        }
        // With the countdown re-armed, a file port asks for a file check once per reopen interval.
        m_Supervision.m_ReopenCountdown = channel.m_ReopenInterval * 1000;
        if (channel.m_PortType == PortType::File)
            m_Supervision.m_PleaseCheckForFile = true;
        break;
    }

    // m_OpenPortBusy is still set while the hook runs, so a call to OpenPort from inside the hook
    // returns false.
    ServicePort(result, timerInterval);
    m_Supervision.m_OpenPortBusy = false;
    return result;
}

// Returns true on every path; closing a channel that is already closed does nothing and logs
// nothing.
bool cPort::ClosePort()
{
    PortChannels& channels = Channels();
    switch (m_Settings.Channel.m_PortType) {
    case PortType::Rs232: {
        CommPort* serial = channels.MSComm.Existing(m_CommObjectIndex);
        if (serial && serial->PortOpen()) {
            serial->SetPortOpen(false);
            WriteSysLog(GetText(PortTexts::ReceiverPort) + " '" + m_PortDescription + "' " + GetText(PortTexts::Closed), 2);
        }
        break;
    }
    case PortType::TcpClient: {
        Winsock* socket = channels.Winsock_Client.Existing(m_CommObjectIndex);
        // Any socket state other than closed, connecting included, goes through the closing that
        // writes the log line.
        if (socket && socket->State() != Winsock::sckClosed)
            CloseSocketWithLine(*socket, PortTexts::RemoteHost, PortTexts::UnexpectedClose);
        break;
    }
    case PortType::TcpServer:
        // A closed server port takes no calls: the listener goes with the connection.
        if (Winsock* listener = channels.Winsock_Server_Connect.Existing(m_CommObjectIndex))
            listener->Close();
        if (Winsock* connection = channels.Winsock_Server.Existing(m_CommObjectIndex))
            connection->Close();
        break;
    case PortType::File:
        // A file port only stops asking for file checks.
        m_Supervision.m_PleaseCheckForFile = false;
        break;
    case PortType::Udp:
        if (Winsock* socket = channels.Winsock_UDP.Existing(m_CommObjectIndex))
            socket->Close();
        break;
    case PortType::Http:
        if (Inet* transfer = channels.Inet.Existing(m_CommObjectIndex))
            transfer->Cancel();
        break;
    default:
        break;
    }
    return true;
}

void cPort::ServicePort(bool portIsOpen, qint32 timerInterval)
{
    const PortHooks::PortService service = PortHooks::GetPortService();
    // With no hook registered, the tick only opens or closes the port.
    if (service)
        service(*this, portIsOpen, timerInterval);
}
