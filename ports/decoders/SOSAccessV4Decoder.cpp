/*
 * Turns the XML requests of format 9 into events and answers. XmlTelegramScan works over the
 * buffer with the memory of earlier passes. TakeNext hands out complete elements in turn, AddReply
 * queues an answer, and Finish ends the pass with the buffer and the sink. Each alarm request
 * becomes one event stamped with the sink's current time, not a time taken from the request.
 */
#include "ports/decoders/SOSAccessV4Decoder.h"

#include "ports/decoders/XmlReceipts.h"
#include "ports/decoders/XmlTelegramScan.h"

#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"
#include "core/events/ProtocolSlots.h"
#include "intake/translations/TranslationFileFormat.h"

#include <QVariant>

namespace {

// The language text looked up for the event's protocol name.
constexpr qint32 SOSAccessV4Text = 2225;

}  // namespace

void SOSAccessV4Decoder::Decode(QByteArray& buffer, TelegramSink& sink, ScanMemory& memory)
{
    XmlTelegramScan scan(buffer, memory);
    const QString reference = QStringLiteral("Reference");
    while (const std::optional<QString> request = scan.TakeNext("AlarmRequest")) {
        AlarmEntryArguments arguments;
        arguments.AlarmTime = QVariant::fromValue(sink.Now());
        arguments.ProtocolType = GetText(SOSAccessV4Text);
        arguments.DefaultType =
            TranslationFileFormat::FieldInteger(GetXmlTagValue(*request, QStringLiteral("EventCode")));
        arguments.DefaultAlarmCode = GetXmlTagValue(*request, QStringLiteral("TransmitterCode"));
        arguments.ExtraText = GetXmlTagValue(*request, QStringLiteral("EventText"));
        arguments.Originator = GetXmlTagValue(*request, QStringLiteral("Authentication"));
        arguments.TranslationNumberToUse = ProtocolSlots::SOSXMLv4;
        arguments.XMLDocument = *request;
        sink.AppendAlarm(arguments);
        // The queued reply names the request's Reference.
        scan.AddReply(XmlReceipts::AlarmResponse(GetXmlTagValue(*request, reference)));
        sink.MarkTelegramReceived();
    }
    // Pings are taken only once no complete alarm request is left.
    while (const std::optional<QString> ping = scan.TakeNext("PingRequest")) {
        scan.AddReply(XmlReceipts::PingResponse(GetXmlTagValue(*ping, reference), sink.Now()));
        sink.MarkTelegramReceived();
    }
    scan.Finish(buffer, sink);
}
