#include "ports/decoders/UnstoredAnswer.h"

#include "ports/MessageFormat.h"
#include "ports/decoders/ControlCharacters.h"

namespace UnstoredAnswer {

QByteArray For(int messageFormat, const QByteArray& answer)
{
    using namespace ControlCharacters;
    if (messageFormat != MessageFormat::Kdm600 && messageFormat != MessageFormat::Rsm02)
        return {};
    // A refusal or the clock stays what it was.
    return answer == QByteArray(1, ACK) ? QByteArray(1, NAK) : answer;
}

}  // namespace UnstoredAnswer
