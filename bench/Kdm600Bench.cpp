// KDM600 reception: the decoder alone over a long stream of telegrams (bytes per second),
// and the whole path in the process from the bytes on a loopback socket to the stored,
// translated and logged event (events per second).
#include "bench/BenchDataFolder.h"
#include "bench/CountingTelegramSink.h"
#include "tests/HeldTcpPort.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventStore.h"
#include "core/settings/StationState.h"
#include "core/text/StringHelpers.h"
#include "platform/Wait.h"
#include "platform/Winsock.h"
#include "ports/decoders/Kdm600Decoder.h"
#include "ports/port/PortChannels.h"
#include "ports/port/PortRegistry.h"
#include "ports/PortTelegramDecoders.h"
#include "ports/port/cPort.h"
#include "tests/ReceptionReset.h"

#include <QTcpSocket>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QByteArray Telegram(char kind, const QByteArray& field, char lineCard, char protocol, const QByteArray& code)
{
    QByteArray telegram;
    telegram += '\x02';
    telegram += "  ";
    telegram += kind;
    telegram += field.leftJustified(10, ' ', true);
    telegram += lineCard;
    telegram += protocol;
    telegram += code.leftJustified(8, ' ', true);
    telegram += '\x03';
    // The check character makes the XOR of everything after the STX zero.
    telegram += char(XorChecksum(telegram.mid(1)));
    return telegram;
}

// A receiver's day: date and text telegrams of several protocols, and now and then a test byte.
QByteArray Stream(int telegrams)
{
    const char protocols[] = "0125BN";
    QByteArray stream;
    for (int i = 0; i < telegrams; ++i) {
        const QByteArray code = QByteArray::number(1000 + i % 9000) + "0312";
        if (i % 3 == 0)
            stream += Telegram('T', "DOOR " + QByteArray::number(i % 100), char(i % 128), protocols[i % 6], code);
        else
            stream += Telegram('P', "2403051159", char(i % 128), protocols[i % 6], code);
        if (i % 50 == 0)
            stream += '\x07';
    }
    return stream;
}

// The stream as it arrives in pieces of the given size.
void DecodeStream(benchmark::State& state)
{
    DecodeInPieces(state, Kdm600Decoder(true), Stream(20000));
}
BENCHMARK(DecodeStream)->Arg(26)->Arg(1460)->Arg(65536)->Unit(benchmark::kMillisecond);

// A station with one TCP server port of format 0, its translation and a connected caller.
class Station {
public:
    Station()
    {
        ResetReception();
        m_folder.Write("Settings/Kdm.IDCode", "FORMAT=1,4,5,2,7,2\r\n" + IdCodes());
        m_folder.Write("Settings/Kdm.TypeCode", "12;4;Burglary;13\r\n13;2;Burglary restored;\r\n");
        const quint16 number = m_heldPort.Number();
        m_folder.Write("Settings/PortKdm.ini", "[General]\r\nPortType=TCPS\r\nMessageFormat=0\r\nPortNumber=" +
                                                   QByteArray::number(number) + "\r\n[Translate]\r\nRobofon=Kdm\r\n");
        PortTelegramDecoders::Register();
        m_port = std::make_shared<cPort>();
        m_port->InitializePort(QStringLiteral("PortKdm"), PortData().Ports);
        PortData().Ports.append(m_port);
        m_port->ReLoadPortTranslations(true);
        m_port->OpenPort(1000);
        caller.connectToHost(QHostAddress::LocalHost, number);
        Wait::Until(
            [] {
                const Winsock* connection = Channels().Winsock_Server.Existing(0);
                return connection && connection->State() == Winsock::sckConnected;
            },
            5000, 1);
    }
    ~Station()
    {
        caller.abort();
        ResetReception();
    }

    QTcpSocket caller;

private:
    static QByteArray IdCodes()
    {
        QByteArray lines;
        for (int id = 1000; id < 10000; ++id)
            lines += QByteArray::number(id) + ";Object " + QByteArray::number(id) + ";0;;;;;;;\r\n";
        return lines;
    }

    BenchDataFolder m_folder;
    HeldTcpPort m_heldPort;
    std::shared_ptr<cPort> m_port;
};

// Batches of telegrams written to the socket; a batch counts once every ACK is back, and an
// ACK goes out only once its telegram is decoded and handed to the entry, which stores it.
void SocketToStoredEvent(benchmark::State& state)
{
    Station station;
    const int batch = int(state.range(0));
    QByteArray telegrams;
    for (int i = 0; i < batch; ++i)
        telegrams += Telegram('P', "2403051159", 0, '0', QByteArray::number(1000 + i * 37 % 9000) + "0312");
    qint64 acks = 0;
    for (auto _ : state) {
        station.caller.write(telegrams);
        const qint64 wanted = acks + batch;
        const bool done = Wait::Until(
            [&] {
                acks += station.caller.readAll().count('\x06');
                return acks >= wanted;
            },
            30000, 0);
        if (!done) {
            state.SkipWithError("acknowledgements missing");
            break;
        }
    }
    state.SetItemsProcessed(acks);
    state.counters["stored"] = double(EventStore().Alarms.size());
}
BENCHMARK(SocketToStoredEvent)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
