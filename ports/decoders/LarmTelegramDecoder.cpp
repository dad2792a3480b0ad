/*
 * Takes each complete LarmTelegram element from the buffer through the scan and raises one alarm
 * for it. A receipt naming its LarmId is queued for each alarm. The memory lets the scan carry
 * over between passes what it found earlier. Finish, called once after the loop, settles the
 * buffer and sends the gathered receipts.
 */
#include "ports/decoders/LarmTelegramDecoder.h"

#include "ports/decoders/XmlReceipts.h"
#include "ports/decoders/XmlTelegramScan.h"

#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"
#include "core/events/ProtocolSlots.h"
#include "intake/translations/TranslationFileFormat.h"

#include <QVariant>

namespace {

constexpr qint32 SOSAccessMiniText = 2228;
constexpr qint32 AptusMiniText = 2229;

}  // namespace

void LarmTelegramDecoder::Decode(QByteArray& buffer, TelegramSink& sink, ScanMemory& memory) const
{
    const bool aptus = m_Format == Format::AptusMini;
    XmlTelegramScan scan(buffer, memory);
    // The loop ends when TakeNext finds no further complete telegram.
    while (const std::optional<QString> telegram = scan.TakeNext("LarmTelegram")) {
        const QString larmId = GetXmlTagValue(*telegram, QStringLiteral("LarmId"));
        const QString additionalInfo = GetXmlTagValue(*telegram, QStringLiteral("TillaggsInfo"));
        AlarmEntryArguments arguments;
        arguments.AlarmTime = QVariant::fromValue(sink.Now());
        arguments.ProtocolType = GetText(aptus ? AptusMiniText : SOSAccessMiniText);
        arguments.DefaultType =
            TranslationFileFormat::FieldInteger(GetXmlTagValue(*telegram, QStringLiteral("LarmTyp")));
        // Aptus Mini swaps the two fields, with TillaggsInfo as the code and LarmId as the extra
        // text; the receipt names LarmId in both formats.
        arguments.DefaultAlarmCode = aptus ? additionalInfo : larmId;
        arguments.ExtraText = aptus ? larmId : additionalInfo;
        arguments.Originator = GetXmlTagValue(*telegram, QStringLiteral("Anvandare"));
        arguments.TranslationNumberToUse = aptus ? ProtocolSlots::AptusXMLMini : ProtocolSlots::SOSXMLMini;
        sink.AppendAlarm(arguments);
        scan.AddReply(XmlReceipts::LarmTelegramReceipt(larmId));
        sink.MarkTelegramReceived();
    }
    scan.Finish(buffer, sink);
}
