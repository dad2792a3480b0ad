/*
 * Builds, for a benchmark, a data folder with one TCP text port and runs the alarm entry's
 * translation stage for single telegrams through it. The constructor clears the shared translation
 * and port state, writes the translation's two files and the port's settings, then creates the
 * port, registers it and loads its translations. The destructor clears the shared state again, so
 * stations must not overlap. Translate fills one AlarmEntryWork for the Text slot and hands it to
 * TranslateEvent.
 */
#pragma once

#include "bench/BenchDataFolder.h"
#include "core/events/cAlarm.h"
#include "core/events/ProtocolSlots.h"
#include "intake/entry/AlarmEntryWork.h"
#include "intake/lookup/TranslationLookup.h"
#include "intake/translations/TranslationState.h"
#include "ports/port/PortRegistry.h"
#include "ports/port/cPort.h"

#include <QByteArray>
#include <QString>
#include <memory>

// A data folder with one text port "Port1" whose text slot uses one translation of the
// files given.
class TextPortStation {
public:
    TextPortStation(const QByteArray& translation, const QByteArray& idCodes, const QByteArray& typeCodes)
    {
        // Clearing comes before any file is written, so nothing left by an earlier station is
        // still loaded.
        ResetTranslationData();
        ResetPortData();
        m_folder.Write("Settings/" + translation + ".IDCode", idCodes);
        m_folder.Write("Settings/" + translation + ".TypeCode", typeCodes);
        // The [Translate] section names the translation under Text, which ties the port's text
        // slot to the two files written above.
        m_folder.Write("Settings/Port1.ini",
                       "[General]\r\nPortType=TCPC\r\nMessageFormat=2\r\n[Translate]\r\nText=" + translation + "\r\n");
        m_port = std::make_shared<cPort>();
        m_port->InitializePort(QStringLiteral("Port1"), PortData().Ports);
        PortData().Ports.append(m_port);
        // Translations are loaded only once the files exist and the port is in PortData().Ports.
        m_port->ReLoadPortTranslations(true);
    }
    ~TextPortStation()
    {
        // Ports are cleared before translations, the reverse of the constructor's order.
        ResetPortData();
        ResetTranslationData();
    }

    const cPort* Port() const { return m_port.get(); }

    // The translation stage of the alarm entry for one text telegram; the work it did.
    AlarmEntryWork Translate(const QString& codeText) const
    {
        // The code text is both the default alarm code and the working code; the empty alarm is
        // what TranslateEvent fills.
        AlarmEntryWork work;
        work.call.ProtocolType = QStringLiteral("Text");
        work.call.DefaultAlarmCode = codeText;
        work.call.PortObject = m_port.get();
        work.call.TranslationNumberToUse = ProtocolSlots::Text;
        work.alarm = std::make_shared<cAlarm>();
        work.workingCode = codeText;
        TranslateEvent(work);
        return work;
    }

private:
    // Declared before m_port, so it is destroyed after the port pointer is released.
    BenchDataFolder m_folder;
    std::shared_ptr<cPort> m_port;
};
