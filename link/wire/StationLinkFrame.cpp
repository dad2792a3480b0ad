/*
 * Builds one station link frame as a single buffer: the code byte from CodeToChar, the payload
 * length appended by LongToBytes, then the payload itself.
 */
#include "link/wire/StationLinkFrame.h"

#include "link/wire/LinkEncoding.h"

QByteArray StationLinkFrame::Build(int code, const QByteArray& payload)
{
    QByteArray frame = CodeToChar(code);
    if (!LongToBytes(payload.size(), frame))
        return {};
    frame.reserve(HeaderSize + payload.size());
    frame.append(payload);
    return frame;
}
