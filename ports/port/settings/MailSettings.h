#pragma once

#include <QString>
#include <QtGlobal>

// The mailbox of a POP3 port and how often the mail fetcher runs.
struct MailSettings {
    qint16 m_POP3ParsingRule = 0;
    qint32 m_POP3Interval = 0;  // milliseconds
    QString m_POP3User;
    QString m_POP3Password;
};
