#pragma once

#include <memory>

class VirtualReceiverPoller;
class cMD5;

// The virtual-receiver polling of an HTTP port and its digest object, each made at its first use.
struct HttpPortState {
    std::shared_ptr<VirtualReceiverPoller> m_VirtualReceiverPolling;
    std::shared_ptr<cMD5> m_MD5;
};
