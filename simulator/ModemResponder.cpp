/*
 * Plays the modem's side in mode 3. Receive collects TCP bytes in a buffer, cuts off each complete
 * CR-ended line and passes it to AnswerLine, which reads from and empties SimStore slots. The
 * buffer persists across calls, so a command split over several arrivals is answered once its CR
 * arrives.
 */
#include "ModemResponder.h"

#include "SimulatorMode.h"

#include "platform/Ansi.h"
#include "platform/ValueConversion.h"

#include <cmath>

QByteArray ModemResponder::Reply(const QByteArray& reply)
{
    return "\r\n" + reply + "\r\n";
}

ModemResponder::Answer ModemResponder::Receive(const QByteArray& bytes, int mode, SimStore& store,
                                               const QString& originator)
{
    Answer answer;
    m_buffer += bytes;
    // The bytes are appended before this check, so in other modes any partial line left from
    // earlier mode 3 traffic is discarded as well.
    if (mode != ModeGsm) {
        m_buffer.clear();
        return answer;
    }
    qsizetype cr = m_buffer.indexOf('\r');
    while (cr >= 0) {
        const QByteArray line = m_buffer.left(cr);
        m_buffer.remove(0, cr + 1);
        answer.Sends += AnswerLine(line, store, originator);
        cr = m_buffer.indexOf('\r');
    }
    // The cap is checked only after all complete lines are cut, so it applies to the unterminated
    // tail alone.
    if (m_buffer.size() > BufferCap) {
        m_buffer.clear();
        answer.Overflowed = true;
    }
    return answer;
}

QList<QByteArray> ModemResponder::AnswerLine(QByteArray line, SimStore& store, const QString& originator) const
{
    // The LF of a CR LF ending stays at the front of the next line and is stripped here.
    line.replace('\n', QByteArray());
    static const QByteArray ReadCommand = "AT+CMGR=";
    const qsizetype at = line.indexOf(ReadCommand);
    if (at < 0)
        return {Reply("OK")};

    // Only what follows the command is converted, and anything before it on the line is ignored.
    // The value is rounded to even, so 2.5 reads slot 2 and 3.5 reads slot 4.
    const double value = std::nearbyint(Val(Ansi::Decode(line.mid(at + ReadCommand.size()))));
    // Slot numbers outside 1 to 20 get ERROR and touch no slot.
    if (!(value >= 1 && value <= SimStore::SlotCount))
        return {Reply("ERROR")};
    const int slot = static_cast<int>(value);
    const QByteArray text = store.Read(slot);
    if (text.isEmpty())
        return {"\r\n+CMGR: 0,,0\r\n", Reply("OK")};
    const QByteArray message = "\r\n+CMGR:\"REC UNREAD\",\"" + Ansi::Encode(originator) + "\",\"" + TimeStamp
                               + "\"\r\n" + text + "\r\n";
    // Reading consumes the message, so Store can reuse this slot for the next SMS.
    store.Empty(slot);
    return {message, Reply("OK")};
}
