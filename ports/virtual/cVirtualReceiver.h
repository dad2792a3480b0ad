#pragma once

#include <QString>
#include <QtGlobal>

// One virtual receiver of an HTTP port: an account of the web service, polled for its events.
class cVirtualReceiver {
public:
    QString m_CSID;
    // Goes only into the pass digest; never sent, logged or shown.
    QString m_Password;
    QString m_Description;
    qint32 m_LastEvent = 0;
    qint16 m_NumberOfPolls = 0;
    bool m_HasReturnedAnEvent = false;
};
