#pragma once

#include <QtGlobal>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A TCP port number on 127.0.0.1 that stays this test's while the object lives. The system
// picks the number (port 0, read back) and the object keeps it bound with address reuse but
// not listening: a connection to it is refused, the system hands the number to no other
// socket, and a program of the test that listens on it with address reuse, as every Qt server
// does, still gets it. So there is no moment in which anything else can take it.
class HeldTcpPort {
public:
    HeldTcpPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int reuse = 1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
            ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_number = ntohs(address.sin_port);
    }
    ~HeldTcpPort()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    HeldTcpPort(const HeldTcpPort&) = delete;
    HeldTcpPort& operator=(const HeldTcpPort&) = delete;

    // 0 when no port could be had.
    quint16 Number() const { return m_number; }

private:
    int m_socket = -1;
    quint16 m_number = 0;
};
