// RSM-02 reception: the decoder alone over long streams of telegrams (bytes per second), as
// a receiver sends them and as the worst SIA texts that fit a telegram make them.
#include "bench/CountingTelegramSink.h"
#include "bench/Rsm02Frame.h"
#include "ports/decoders/Rsm02Decoder.h"

#include <benchmark/benchmark.h>

namespace {

using Rsm02Frame::Telegram;

// A receiver's day: plain codes of several protocols, SIA telegrams with several blocks,
// caller-identity telegrams, now and then a test byte and a clock request.
QByteArray DayStream(int telegrams)
{
    const char letters[] = "15ADKC";
    QByteArray stream;
    for (int i = 0; i < telegrams; ++i) {
        const QByteArray number = QByteArray::number(1000 + i % 9000);
        switch (i % 4) {
        case 0:
        case 1:
            stream += Telegram(letters[i % 6], char(i & 1), number + "0312");
            break;
        case 2:
            stream += Telegram('C', 0, "#" + number + "/Nri01BA01/ADoor " + number + "/NBR01*12.5DC/OFA002");
            break;
        default:
            stream += Telegram('M', 0x40, "B9999900[D0701" + number);
            break;
        }
        if (i % 50 == 0)
            stream += "\x07\x05";
    }
    return stream;
}

// Telegrams of 240 text bytes that make the SIA parser work hardest: long runs that are
// consumed two characters at a time, and sections it cannot consume.
QByteArray WorstSiaStream(int telegrams)
{
    const QByteArray texts[] = {
        "#123456/" + QByteArray(232, 'r'),
        "#123456/" + QByteArray(232, 'G'),
        "#1/" + QByteArray(237, '|'),
        QByteArray(240, '#'),
        QByteArray("#1/BA1").repeated(40),
    };
    QByteArray stream;
    for (int i = 0; i < telegrams; ++i)
        stream += Telegram('C', 0, texts[i % 5]);
    return stream;
}

Rsm02Decoder Decoder()
{
    Rsm02Options options;
    options.PortDescription = QStringLiteral("RSM receiver");
    return Rsm02Decoder(options);
}

void DecodeDayStream(benchmark::State& state)
{
    static const QByteArray stream = DayStream(20000);
    DecodeInPieces(state, Decoder(), stream);
}
BENCHMARK(DecodeDayStream)->Arg(19)->Arg(1460)->Arg(65536)->Unit(benchmark::kMillisecond);

void DecodeWorstSia(benchmark::State& state)
{
    static const QByteArray stream = WorstSiaStream(2000);
    DecodeInPieces(state, Decoder(), stream);
}
BENCHMARK(DecodeWorstSia)->Arg(1460)->Unit(benchmark::kMillisecond);

}  // namespace
