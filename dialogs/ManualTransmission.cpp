/*
 * Builds and sends manual messages to Corvane receivers. Receiver names come from the Receivers
 * section of the receiver settings file. A message is a fixed prefix, the receiver name, and the
 * alarm formatted with the manual transmission format.
 */
#include "dialogs/ManualTransmission.h"

#include "core/events/cAlarm.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/forwarding/ForwardingMessage.h"
#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/calls/StationLinkCalls.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/StationLinkCommand.h"
#include "core/text/LanguageTexts.h"

namespace ManualTransmission {

namespace {

constexpr int ReceiverBufferSize = 4096;

}  // namespace

QStringList ReceiverNames()
{
    QStringList names;
    int used = 0;
    for (const QString& line : ReadIniSectionLines(QStringLiteral("Receivers"), QStringLiteral("Settings/CorvaneReceivers.INI"))) {
        // The lines were taken into a fixed buffer; the first one that does not fit ends the list.
        if (used + line.size() + 1 >= ReceiverBufferSize)
            break;
        // Each line takes its length plus one. With 99-character lines, 40 fit, and the 41st would
        // reach 4100 and end the list.
        used += int(line.size()) + 1;
        // The name is the text before the first =, trimmed.
        names << line.section(u'=', 0, 0).trimmed();
    }
    return names;
}

QString ReceiverMessage(const QString& receiver, const cAlarm& alarm, const QString& typedSmallComment)
{
    // Works on a copy, so the typed comment replaces the alarm's small comment only in the
    // message.
    cAlarm typed = alarm;
    typed.m_SmallComment = typedSmallComment;
    return QStringLiteral("3||||||") + receiver + u'|' + ForwardingMessage(Config().ManualTransmissionFormat, typed);
}

void Send(const QString& message)
{
    // A client's server owns the Corvane link.
    if (State().IsNetworkClient) {
        StationLink().SendToServer(CodeOf(StationLinkCommand::SENDTOCORVANE), PackShortString(message));
        return;
    }
    SendToCorvane(message);
}

}  // namespace ManualTransmission
