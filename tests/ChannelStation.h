#pragma once

#include "HeldTcpPort.h"

#include "ReceptionReset.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/text/LanguageTexts.h"
#include "core/settings/StationState.h"
#include "platform/CommPort.h"
#include "platform/Wait.h"
#include "ports/port/PortChannels.h"
#include "ports/port/PortHooks.h"
#include "ports/port/PortRegistry.h"
#include "ports/port/cPort.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QUdpSocket>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <functional>
#include <memory>

constexpr int ChannelWaitMs = 5000;

// A station on a temporary data folder with no ports, fresh control arrays and no decoders;
// ports are added from [General] lines of their settings files.
class ChannelStation {
public:
    ChannelStation()
    {
        ResetReception();
        CommPort::SetSettingsFile(folder.File("Settings/Quelvar.INI"));
    }
    ~ChannelStation()
    {
        ResetReception();
        CommPort::SetSettingsFile(QString());
    }

    std::shared_ptr<cPort> AddPort(const QString& name, const QByteArray& general)
    {
        folder.Write("Settings/" + name + ".ini", "[General]\r\n" + general);
        auto port = std::make_shared<cPort>();
        if (!port->InitializePort(name, PortData().Ports))
            return nullptr;
        PortData().Ports.append(port);
        return port;
    }

    // The main settings file, with the serial devices of the station's COM numbers.
    void WriteMainSettings(const QByteArray& text) { folder.Write("Settings/Quelvar.INI", text); }

    TempDataFolder folder;

};

inline QString T(qint32 number)
{
    return GetText(number);
}

inline bool WaitFor(const std::function<bool()>& done)
{
    return Wait::Until(done, ChannelWaitMs);
}

// A pseudo-terminal pair: the port opens the slave, the test is the far end on the master.
class PtyLine {
public:
    PtyLine()
    {
        if (openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) == 0) {
            fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
            m_slavePath = QString::fromLocal8Bit(ttyname(m_slave));
        }
    }
    ~PtyLine()
    {
        HangUp();
        if (m_slave >= 0)
            close(m_slave);
    }

    QString SlavePath() const { return m_slavePath; }
    // The far end's descriptor (non-blocking), for a test that answers as the device.
    int Master() const { return m_master; }

    bool Write(const QByteArray& bytes) const
    {
        return m_master >= 0 && write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // What the port sent, once `count` bytes have come or the wait ran out.
    QByteArray Read(int count) const
    {
        QByteArray received;
        WaitFor([&] {
            char buffer[512];
            const ssize_t n = read(m_master, buffer, sizeof buffer);
            if (n > 0)
                received.append(buffer, qsizetype(n));
            return received.size() >= count;
        });
        return received;
    }

    // The far end goes away: the line hangs up.
    void HangUp()
    {
        if (m_master >= 0)
            close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

inline quint16 FreeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}
