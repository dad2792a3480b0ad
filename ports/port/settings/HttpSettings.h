#pragma once

#include <QtGlobal>

// The polling of an HTTP port's virtual receivers.
struct HttpSettings {
    qint32 m_HTTPGetInterval = 0;  // seconds
    qint32 m_HTTPTimeout = 0;      // seconds
    qint32 m_HTTPPolls = 0;
};
