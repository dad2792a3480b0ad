/*
 * Connects the message formats to their decoders. Register installs one parse function per format
 * in PortHooks. Each parse function builds its decoder's options from the port's decoder settings,
 * and for RSM-02 also from the station configuration, then runs the decoder on the received piece.
 * The block formats go through AppendAndDecode, which appends the piece to the port's alarm buffer
 * and lets the decoder consume from it, reporting through a PortTelegramSink whose answers go out
 * at Finish. Export answers instead replace the buffer and act on the port's export queue.
 */
#include "ports/PortTelegramDecoders.h"

#include "ports/MessageFormat.h"
#include "ports/decoders/ExportAnswerDecoder.h"
#include "ports/decoders/GoogolT1Decoder.h"
#include "ports/decoders/Kdm600Decoder.h"
#include "ports/decoders/Rsm02Decoder.h"
#include "ports/decoders/LarmTelegramDecoder.h"
#include "ports/decoders/SOSAccessV4Decoder.h"
#include "ports/decoders/TextTelegramDecoder.h"
#include "ports/port/PortHooks.h"
#include "ports/port/PortTelegramSink.h"
#include "ports/port/PortTexts.h"
#include "ports/port/cPort.h"

#include "core/settings/ConfigValues.h"

#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"

namespace {

// Every block decoder works on the port's undecoded text and answers through the port.
template <class Decode>
void AppendAndDecode(cPort& port, const QByteArray& received, Decode decode)
{
    PortInputState& input = port.Input();
    // Emptied since the last pass (a purge, a new connection, an overflow): what that pass
    // found out is of text that is gone.
    if (input.m_AlarmBuffer.size() != input.m_AlarmBufferScan.held)
        input.m_AlarmBufferScan = ScanMemory();
    // The append comes after the check, so the comparison is made against the buffer as the last
    // pass left it. For example, 10 bytes left with held 10 plus 5 received gives the decoder 15
    // bytes with its memory kept.
    input.m_AlarmBuffer += received;
    PortTelegramSink sink(port);
    // What the decoder does not use stays in m_AlarmBuffer for the next piece.
    decode(input.m_AlarmBuffer, sink);
    // Finish comes after the decoding, so the pass's answers reach the port together with the
    // event-store ticket taken after its events.
    sink.Finish();
}

// Both XML mini formats share one decoder that differs only by its Format and keeps scan memory
// across passes.
void ParseLarmTelegrams(cPort& port, const QByteArray& received, LarmTelegramDecoder::Format format)
{
    AppendAndDecode(port, received, [&](auto& buffer, auto& sink) {
        LarmTelegramDecoder(format).Decode(buffer, sink, port.Input().m_AlarmBufferScan);
    });
}

}  // namespace

// Each listed format gets exactly one parser. This function registers nothing for any other format
// number.
void PortTelegramDecoders::Register()
{
    PortHooks::SetTelegramParser(MessageFormat::Kdm600, &PortTelegramDecoders::ParseKdm600);
    PortHooks::SetTelegramParser(MessageFormat::GoogolT1, &PortTelegramDecoders::ParseGoogolT1);
    PortHooks::SetTelegramParser(MessageFormat::Text, &PortTelegramDecoders::ParseText);
    PortHooks::SetTelegramParser(MessageFormat::Rsm02, &PortTelegramDecoders::ParseRsm02);
    PortHooks::SetTelegramParser(MessageFormat::Kdm600Export, &PortTelegramDecoders::ParseExportAnswers);
    PortHooks::SetTelegramParser(MessageFormat::SosAccessXmlMini, &PortTelegramDecoders::ParseSOSAccessMini);
    PortHooks::SetTelegramParser(MessageFormat::AptusXmlMini, &PortTelegramDecoders::ParseAptusMini);
    PortHooks::SetTelegramParser(MessageFormat::SosAccessXmlV4, &PortTelegramDecoders::ParseSOSAccessV4);
}

void PortTelegramDecoders::ParseKdm600(cPort& port, const QByteArray& received)
{
    const bool timeStampFromKDM = port.Settings().Decoder.m_TimeStampFromKDM;
    // A new decoder is built for every piece, so between passes nothing but the buffer carries
    // over for this format.
    AppendAndDecode(port, received, [&](auto& buffer, auto& sink) { Kdm600Decoder(timeStampFromKDM).Decode(buffer, sink); });
}

void PortTelegramDecoders::ParseGoogolT1(cPort& port, const QByteArray& received)
{
    const PortDecoderSettings& decoder = port.Settings().Decoder;
    // The options are copied field by field from the port's decoder settings into the decoder
    // built for this pass only.
    GoogolT1Options options;
    options.TimeStampFromKDM = decoder.m_TimeStampFromKDM;
    options.GoogolTextLimit = decoder.m_GoogolTextLimit;
    options.GoogolTextIsAlarmCode = decoder.m_GoogolTextIsAlarmCode;
    options.DOS7bitASCIItoISOLatin1 = decoder.m_DOS7bitASCIItoISOLatin1;
    options.DOS8bitASCIItoISOLatin1 = decoder.m_DOS8bitASCIItoISOLatin1;
    options.TextCrLfReplaceCharacter = decoder.m_TextCrLfReplaceCharacter;
    options.AdjustTabAndSpace = decoder.m_AdjustTabAndSpace;
    AppendAndDecode(port, received, [&](auto& buffer, auto& sink) { GoogolT1Decoder(options).Decode(buffer, sink); });
}

void PortTelegramDecoders::ParseRsm02(cPort& port, const QByteArray& received)
{
    const PortDecoderSettings& decoder = port.Settings().Decoder;
    Rsm02Options options;
    options.TimeStampFromKDM = decoder.m_TimeStampFromKDM;
    options.ParseCLIDasProtocol = decoder.m_ParseCLIDasProtocol;
    options.CLIdTranslatedSIAAliveTestType = decoder.m_CLIdTranslatedSIAAliveTestType;
    options.CLIdTranslatedContactIDAliveTestType = decoder.m_CLIdTranslatedContactIDAliveTestType;
    options.CLIdTranslatedDefaultAliveTestType = decoder.m_CLIdTranslatedDefaultAliveTestType;
    // Besides the port's own settings, RSM-02 takes station-wide SIA options from Config() and a
    // pointer to the port itself.
    options.PortDescription = port.m_PortDescription;
    options.SIAAsciiBlockAsSeparateEvent = Config().SIAAsciiBlockAsSeparateEvent;
    options.SIADecodeErrorType = Config().SIADecodeErrorType;
    options.Port = &port;
    AppendAndDecode(port, received, [&](auto& buffer, auto& sink) { Rsm02Decoder(options).Decode(buffer, sink); });
}

void PortTelegramDecoders::ParseExportAnswers(cPort& port, const QByteArray& received)
{
    PortInputState& input = port.Input();
    // Answers refer to the telegram in transmission only; nothing carries over.
    input.m_AlarmBuffer = received;
    // No sink is used here: nothing is answered and nothing enters the alarm entry. The decoder
    // only clears the buffer and may take the first telegram off the export queue.
    ExportAnswerDecoder::Decode(input.m_AlarmBuffer, port.ServiceState().m_26ByteTelegramsToSend);
}

void PortTelegramDecoders::ParseText(cPort& port, const QByteArray& received)
{
    const PortDecoderSettings& decoder = port.Settings().Decoder;
    TextTelegramOptions options;
    options.WrapWithSTXETX = decoder.m_WrapWithSTXETX;
    options.RequireNumericIdCode = decoder.m_RequireNumericIdCode;
    options.AdjustTabAndSpace = decoder.m_AdjustTabAndSpace;
    options.TextCrLfReplaceCharacter = decoder.m_TextCrLfReplaceCharacter;
    options.DOS7bitASCIItoISOLatin1 = decoder.m_DOS7bitASCIItoISOLatin1;
    options.DOS8bitASCIItoISOLatin1 = decoder.m_DOS8bitASCIItoISOLatin1;
    AppendAndDecode(port, received, [&](auto& buffer, auto& sink) {
        // Unlike KDM600, GoogolT1 and RSM-02, the text decoder gets the scan memory, so what
        // earlier passes found out carries over.
        TextTelegramDecoder(options).Decode(buffer, sink, port.Input().m_AlarmBufferScan);
    });
}

void PortTelegramDecoders::ParseSOSAccessMini(cPort& port, const QByteArray& received)
{
    ParseLarmTelegrams(port, received, LarmTelegramDecoder::Format::SOSAccessMini);
}

void PortTelegramDecoders::ParseAptusMini(cPort& port, const QByteArray& received)
{
    ParseLarmTelegrams(port, received, LarmTelegramDecoder::Format::AptusMini);
}

void PortTelegramDecoders::ParseSOSAccessV4(cPort& port, const QByteArray& received)
{
    AppendAndDecode(port, received, [&](auto& buffer, auto& sink) {
        // The SOS Access V4 decoder is called statically, with the port's scan memory as well.
        SOSAccessV4Decoder::Decode(buffer, sink, port.Input().m_AlarmBufferScan);
    });
}
