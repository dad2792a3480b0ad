#include "ports/PortTelegramDecoders.h"

#include "ports/MessageFormat.h"
#include "ports/decoders/ExportAnswerDecoder.h"
#include "ports/decoders/GoogolT1Decoder.h"
#include "ports/decoders/Kdm600Decoder.h"
#include "ports/decoders/Rsm02Decoder.h"
#include "ports/PortHooks.h"
#include "ports/PortTelegramSink.h"
#include "ports/cPort.h"

#include "core/settings/ConfigValues.h"

void PortTelegramDecoders::Register()
{
    PortHooks::SetTelegramParser(MessageFormat::Kdm600, &PortTelegramDecoders::ParseKdm600);
    PortHooks::SetTelegramParser(MessageFormat::GoogolT1, &PortTelegramDecoders::ParseGoogolT1);
    PortHooks::SetTelegramParser(MessageFormat::Rsm02, &PortTelegramDecoders::ParseRsm02);
    PortHooks::SetTelegramParser(MessageFormat::Kdm600Export, &PortTelegramDecoders::ParseExportAnswers);
}

void PortTelegramDecoders::ParseKdm600(cPort& port, const QByteArray& received)
{
    port.m_AlarmBuffer += received;
    PortTelegramSink sink(port);
    Kdm600Decoder(port.m_TimeStampFromKDM).Decode(port.m_AlarmBuffer, sink);
}

void PortTelegramDecoders::ParseGoogolT1(cPort& port, const QByteArray& received)
{
    GoogolT1Options options;
    options.TimeStampFromKDM = port.m_TimeStampFromKDM;
    options.GoogolTextLimit = port.m_GoogolTextLimit;
    options.GoogolTextIsAlarmCode = port.m_GoogolTextIsAlarmCode;
    options.DOS7bitASCIItoISOLatin1 = port.m_DOS7bitASCIItoISOLatin1;
    options.DOS8bitASCIItoISOLatin1 = port.m_DOS8bitASCIItoISOLatin1;
    options.TextCrLfReplaceCharacter = port.m_TextCrLfReplaceCharacter;
    options.AdjustTabAndSpace = port.m_AdjustTabAndSpace;
    port.m_AlarmBuffer += received;
    PortTelegramSink sink(port);
    GoogolT1Decoder(options).Decode(port.m_AlarmBuffer, sink);
}

void PortTelegramDecoders::ParseRsm02(cPort& port, const QByteArray& received)
{
    Rsm02Options options;
    options.TimeStampFromKDM = port.m_TimeStampFromKDM;
    options.ParseCLIDasProtocol = port.m_ParseCLIDasProtocol;
    options.CLIdTranslatedSIAAliveTestType = port.m_CLIdTranslatedSIAAliveTestType;
    options.CLIdTranslatedContactIDAliveTestType = port.m_CLIdTranslatedContactIDAliveTestType;
    options.CLIdTranslatedDefaultAliveTestType = port.m_CLIdTranslatedDefaultAliveTestType;
    options.PortDescription = port.m_PortDescription;
    options.SIAAsciiBlockAsSeparateEvent = Config().SIAAsciiBlockAsSeparateEvent;
    options.SIADecodeErrorType = Config().SIADecodeErrorType;
    options.Port = &port;
    port.m_AlarmBuffer += received;
    PortTelegramSink sink(port);
    Rsm02Decoder(options).Decode(port.m_AlarmBuffer, sink);
}

void PortTelegramDecoders::ParseExportAnswers(cPort& port, const QByteArray& received)
{
    // Answers refer to the telegram in transmission only; nothing carries over.
    port.m_AlarmBuffer = received;
    ExportAnswerDecoder::Decode(port.m_AlarmBuffer, port.m_26ByteTelegramsToSend);
}
