#pragma once

#include "core/events/ListKey.h"
#include "platform/DateValue.h"

#include <QString>
#include <QtGlobal>

class QFileDevice;

// One event of the station: a received alarm, a restore, an alive-test report or one of
// the station's own reports. Its maker fills the fields in directly; once stored, it is
// changed only through EventOwner.
class cAlarm {
public:
    // Where the event is stored: in the single event file the 1-based position of its
    // record, in one-file-per-event mode the number of its event file; -1 while an event of
    // a converted single event file waits for its own file. Its list row is keyed
    // "K" + this number.
    qint32 m_FilePointer = 0;
    QString ListKey() const { return ListKeyOf(m_FilePointer); }
    // The number fields and flags lie together, so that the record in memory has no gaps.
    qint32 m_AlarmId = 0;
    qint16 m_Status = 0;
    qint16 m_TranslationNumberToUse = 0;
    bool m_IsStored = false;
    bool m_Repeated = false;
    bool m_SentToCorvane = false;
    bool m_IsAConfirmationSMS = false;
    bool m_TranslationIsOk = false;
    bool m_MessageIsFollowedBySpeech = false;
    DateValue m_TimeStamp;
    DateValue m_AckedTime;
    DateValue m_ArrivedTime;
    DateValue m_RepeatedCompareTime;
    QString m_AlarmCodeToStore;
    QString m_AlarmCode;
    QString m_ExtraText;
    QString m_ProtocolType;
    QString m_TranslatedPrio;
    QString m_TranslatedTypeCode;
    QString m_TranslatedIDCode;
    QString m_TranslatedMapName;
    QString m_TranslationFile;
    QString m_ResetTypeCode;
    QString m_Prio;
    QString m_TypeCode;
    QString m_IdCode;
    QString m_SIAStatus;
    QString m_SIAAddress;
    QString m_SIAModifier;
    QString m_SmallComment;
    QString m_Originator;
    // Three blanks, or the first three characters of the client user who changed the event.
    QString m_User = QStringLiteral("   ");
    // The m_User of an event changed by the user with this signature: its first three characters, padded.
    static QString UserStamp(const QString& signature) { return (signature + QStringLiteral("   ")).left(3); }
    QString m_PortDescription;
    QString m_Customer;
    QString m_LineCardNumber;
    QString m_ResetIdCode;
    QString m_ObjectInformation;
    QString m_SIADataCode;

    // Reads the record at the 1-based position of an open file; returns the length field
    // read, or -1 when the record cannot be read (error says why). m_IsStored is unchanged.
    qint32 ReadFromDisk(QFileDevice& file, qint64 filePointer, QString* error = nullptr);

    // Writes the record at the 1-based position (always 1 in one-file-per-event mode, where
    // m_FilePointer stays as it is); returns its length, or -1 when it could not be written.
    qint32 WriteToDisk(QFileDevice& file, qint64 filePointer);

    // Stores the changed event where it lives: its event file (removed for status Deleted) or
    // its place in the single event file. False when it could not be written (logged).
    bool UpdateToDisk();

    // Writes the record as the event file at path, which is noted for the group sync; false
    // when it could not be written (logged).
    bool WriteEventFile(const QString& path);

    // Appends the event's line to the archive; false when it could not be written (logged).
    bool ArchiveToFile() const;

private:
    bool RewriteInPlace(qint64 position);
    bool UpdateEventFile();
};
