#pragma once

#include "FakeMainWindow.h"
#include "FakeStationLink.h"
#include "TestSupport.h"
#include "core/text/AnsiTextFile.h"
#include "core/settings/ConfigValues.h"
#include "core/log/DailyLogFiles.h"
#include "core/events/EventStore.h"
#include "core/events/ProtocolSlots.h"
#include "intake/entry/AlarmEntry.h"
#include "intake/entry/AlarmEntryState.h"
#include "intake/translations/TranslationState.h"
#include "platform/Clock.h"
#include "ports/port/PortRegistry.h"
#include "ports/port/cPort.h"

#include <QDir>
#include <QFile>

#include <memory>

// A station on a temporary data folder with the translations and the receiver port of
// tests/fixtures/entry (or another fixture folder), a fixed clock and a test template for
// the alarm-file line.
class EntryStation {
public:
    static inline const QDateTime Now{QDate(2024, 3, 5), QTime(12, 0, 0)};
    static inline const QString Template = QStringLiteral(
        "[ProtocolType]|[IdCode]|[TrIDCode]|[TrTypeCode]|[TrPrio]|[Status]|[TrFile]|[ExtraText]|[AlarmCodeToStore]");

    // The files of tests/fixtures/<fixture> go to "Settings/"; portName is the port made.
    explicit EntryStation(const QString& fixture = QStringLiteral("entry"),
                          const QString& portName = QStringLiteral("PortEntry"))
    {
        ResetTranslationData();
        ResetPortData();
        ResetEventStore();
        ResetEntryState();
        Clock::SetSource([] { return Now; });
        Config().AlarmFileFormat = Template;
        const QDir fixtures(Fixture(fixture));
        for (const QString& name : fixtures.entryList(QDir::Files))
            QFile::copy(fixtures.filePath(name), folder.File(QStringLiteral("Settings/") + name));
        port = std::make_shared<cPort>();
        port->InitializePort(portName, PortData().Ports);
        PortData().Ports.append(port);
        port->ReLoadPortTranslations(true);
    }
    ~EntryStation()
    {
        ResetPortData();
        ResetTranslationData();
        ResetEventStore();
        ResetEntryState();
    }

    // The entry of that ID code (and no originator) in the loaded translation.
    std::shared_ptr<cIDCode> IDCode(const QString& translation, const QString& idCode) const
    {
        const IDCodeCollection& idCodes = FindTranslation(translation)->m_IdCodes;
        return idCodes.At(idCodes.IndexOf(idCode, QString()));
    }

    // A text telegram (ID code, priority, type) through the alarm entry, its type code
    // forced when one is given; the event as stored.
    std::shared_ptr<const cAlarm> EnterText(const QString& code, const QString& forcedTypeCode = QString()) const
    {
        AlarmEntryArguments call{.ProtocolType = "Text", .DefaultAlarmCode = code,
                                 .TranslationNumberToUse = ProtocolSlots::Text};
        call.ForcedTypeCode = forcedTypeCode;
        call.AlarmTime = QVariant::fromValue(Clock::Now());
        call.PortObject = port.get();
        AppendAlarm(call);
        return EventStore().Alarms.back();
    }

    // The texts of today's alarm-file lines, without type, date and time.
    static QStringList AlarmLines()
    {
        QStringList lines;
        AnsiTextFile::ReadLines(DailyLogFiles::AlarmFile(Clock::Now()), lines);
        QStringList texts;
        for (const QString& line : lines)
            texts.append(line.section(u';', 3));
        return texts;
    }

    TempDataFolder folder;
    std::shared_ptr<cPort> port;
};
