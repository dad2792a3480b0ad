#pragma once

#include <QtGlobal>
#include <memory>

class MailFetcher;

// The timers of a POP3 port's folder scan and mail fetcher, and the fetcher once made.
struct MailPortState {
    qint32 m_POP3FileScanTimer = 0;  // milliseconds
    qint32 m_POP3HelperTimer = 0;    // milliseconds
    std::shared_ptr<MailFetcher> m_POP3Fetcher;
};
