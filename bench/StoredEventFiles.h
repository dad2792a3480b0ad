#pragma once

// Event stores of a typical shape for the benchmarks: the single event file or a folder of
// event files, written as the station writes them.
#include "core/events/EventFiles.h"
#include "core/events/EventRecord.h"
#include "core/events/cAlarm.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

namespace StoredEventFiles {

constexpr int Objects = 5000;

inline cAlarm TypicalEvent(qint32 id, QRandomGenerator& random)
{
    cAlarm alarm;
    alarm.m_AlarmId = id;
    alarm.m_Status = qint16(random.bounded(6));
    // Receivers' clocks differ, so the time stamps are not in file order.
    alarm.m_TimeStamp = DateValue(45000.0 + random.bounded(86400 * 30) / 86400.0);
    alarm.m_ArrivedTime = alarm.m_TimeStamp;
    alarm.m_AlarmCodeToStore = QStringLiteral("1234 E130 01 005");
    alarm.m_AlarmCode = QStringLiteral("18123418130101005");
    alarm.m_ProtocolType = QStringLiteral("Contact ID");
    alarm.m_TranslatedPrio = QStringLiteral("1");
    alarm.m_TranslatedTypeCode = QStringLiteral("Burglary");
    // Objects repeat, as in a real store.
    alarm.m_TranslatedIDCode = QStringLiteral("Warehouse %1, Harbour Road 12").arg(id % Objects);
    alarm.m_TranslationFile = QStringLiteral("Customers");
    alarm.m_TypeCode = QStringLiteral("130");
    alarm.m_IdCode = QString::number(1000 + id % Objects);
    alarm.m_SIAAddress = QStringLiteral("005");
    alarm.m_PortDescription = QStringLiteral("Receiver 1");
    return alarm;
}

// The file number of the event with this id in a folder of event files.
inline qint32 FileNumberOf(qint32 id)
{
    return id * 97 % 9999991;
}

// Writes count typical events under dataFolder ("Data/Events.DAT", or "Data/Events/" with
// singleFile false); false when a file could not be written.
inline bool Write(const QString& dataFolder, bool singleFile, int count)
{
    QRandomGenerator random{quint32(count)};
    const QString data = dataFolder + QStringLiteral("/Data/");
    QDir().mkpath(data + QStringLiteral("Events"));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    };
    if (singleFile) {
        QByteArray bytes;
        for (qint32 id = 0; id < count; ++id)
            bytes += EventRecord::Encode(TypicalEvent(id, random), 0).bytes;
        return write(data + QStringLiteral("Events.DAT"), bytes);
    }
    for (qint32 id = 0; id < count; ++id) {
        if (!write(data + QStringLiteral("Events/") + EventFiles::EventFileName(FileNumberOf(id)),
                   EventRecord::Encode(TypicalEvent(id, random), 0).bytes))
            return false;
    }
    return true;
}

}  // namespace StoredEventFiles
