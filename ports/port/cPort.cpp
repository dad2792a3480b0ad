/*
 * Sets a port up and builds the text that names it. InitializePort reads the settings file and
 * assigns the control index, and ReLoadPortTranslations rebuilds each protocol slot's translation
 * list. The helpers compose system-log and debug lines from the name and description.
 * InitializePort must run first, because the settings, name and description the others read are
 * filled only there. The debug-selection check reads the main window's debug fields on each call.
 */
#include "ports/port/cPort.h"

#include "ports/port/PinMask.h"
#include "ports/port/PortChannels.h"
#include "ports/port/PortTexts.h"
#include "ports/port/settings/PortSettingsReader.h"

#include "core/calls/MainWindowCalls.h"
#include "core/log/DebugViewModel.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"
#include "core/log/SystemLog.h"
#include "intake/translations/TranslationLoader.h"
#include "platform/Clock.h"

#include <algorithm>
#include <optional>
#include <utility>

bool cPort::InitializePort(const QString& portName, const QList<std::shared_ptr<cPort>>& madeBefore)
{
    m_PortName = portName;
    std::optional<PortSettings> settings = PortSettingsReader::Read(portName);
    // A port whose settings cannot be read is not created.
    if (!settings)
        return false;
    m_Settings = std::move(*settings);
    m_PortDescription = m_Settings.m_PortDescription;
    // Copies the entry settings into the EntryPort base.
    static_cast<PortEntrySettings&>(*this) = m_Settings.Entry;

    const DateValue now = Clock::Now();
    m_Service.m_LastClockTelegram = now.AddSeconds(5);
    m_Service.m_LastExportTransmission = now.AddSeconds(5);
    m_Service.m_LastValidTelegram = now;

    const qint16 portType = m_Settings.Channel.m_PortType;
    const auto ofType = [portType](const std::shared_ptr<cPort>& port) {
        return port->Settings().Channel.m_PortType == portType;
    };
    // Counts the earlier ports of the same type; with three TCPS ports before it, this one gets
    // index 3.
    const qint16 portsOfType = qint16(std::count_if(madeBefore.cbegin(), madeBefore.cend(), ofType));
    // With 8 earlier ports of its type, indices 0 to 7 are taken, so the port is refused.
    if (portsOfType >= PortTables::MaxPortsPerType) {
        WriteSysLog(GetText(PortTexts::TooManyPorts) + " (" + GetText(PortTexts::PortWord) + " " + m_PortName + ")", 1);
        return false;
    }
    m_CommObjectIndex = portsOfType;
    return true;
}

void cPort::ReLoadPortTranslations(bool firstLoad)
{
    const PortSettingsReader::TranslationLists lists = PortSettingsReader::ReadTranslationLists(m_PortName);
    for (int slot = 0; slot < ProtocolSlots::Count; ++slot) {
        QList<std::shared_ptr<cTranslate>>& translations = m_Translations[slot];
        // Each slot is cleared first, so a name removed from the settings leaves the list on
        // reload.
        translations.clear();
        m_ProtocolNames[slot] = ProtocolSlots::Name(slot);
        const QString& names = lists[size_t(slot)];
        // The list ends at its first empty entry.
        for (int field = 0;; ++field) {
            // In "a,,b" the empty second field ends the list, so b is never read.
            const QString name = GetField(names, field, ",").trimmed();
            if (name.isEmpty())
                break;
            // Names compare case-insensitively, so "A.txt" followed by "a.TXT" is loaded once.
            const bool listed = std::any_of(translations.cbegin(), translations.cend(), [&name](const auto& translation) {
                return translation->m_FileName.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (listed)
                continue;
            std::shared_ptr<cTranslate> translation = LoadTranslation(name, firstLoad);
            // A name that fails to load is logged and skipped; the names after it still load.
            if (translation)
                translations.append(translation);
            else
                WriteSysLog(GetText(PortTexts::TranslationNotLoaded), 2);
        }
    }
}

QString cPort::PortHead() const
{
    return m_PortName + ": '" + m_PortDescription + "'";
}

QString cPort::SocketLine(qint32 before, qint32 after, const Winsock& socket) const
{
    return GetText(before) + " " + PortHead() + " " + GetText(after) + " " + RemoteOf(socket);
}

void cPort::CloseSocketWithLine(Winsock& socket, qint32 shutdownHostText, qint32 unexpectedText) const
{
    // Shutdown writes a level-2 line; any other close writes a level-1 line ending with the Closed
    // text.
    if (State().ShuttingDown)
        WriteSysLog(SocketLine(PortTexts::ShutdownClose, shutdownHostText, socket), 2);
    else
        WriteSysLog(SocketLine(unexpectedText, PortTexts::ToRemoteHost, socket) + " " + GetText(PortTexts::Closed), 1);
    socket.Close();
}

float cPort::SecondsSinceMidnight()
{
    // Milliseconds since midnight over 1000: 01:00:00.500 gives 3600.5, and the value falls back
    // to 0 at midnight.
    return float(Clock::NowDateTime().time().msecsSinceStartOfDay()) / 1000.0f;
}

bool cPort::IsPortSelectedForDebug() const
{
    const MainWindowCalls& window = MainWindow();
    // A port is only selected while the debug view ignores responses and holds message text.
    if (!window.DebugIgnoreResponse() || window.DebugMessageText().isEmpty())
        return false;
    const QString portText = window.DebugPortText();
    // Both the second-level fields of the '/'-split port text must equal this port's name and
    // description.
    return !portText.isEmpty() && GetField(portText, 1, "/") == m_PortName &&
           GetField(portText, 2, "/") == m_PortDescription;
}

void cPort::ShowTraffic(const QByteArray& data, qint16 direction) const
{
    AddDebugLine(PinMask::Apply(data, m_Settings.Modem.m_PIN), direction, m_PortDescription);
}
