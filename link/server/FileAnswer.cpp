/*
 * Builds a file answer as one frame over several calls to Next. Opening opens the file and
 * reserves room, and Reading appends PieceBytes at a time, through CrLfLines for text. Finish then
 * writes the header into the Front bytes kept at the start. Any failure to open, read or fit the
 * file gives instead a frame whose payload is an empty long string.
 */
#include "link/server/FileAnswer.h"

#include "link/server/LinkFileService.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/StationLinkFrame.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

FileAnswer::FileAnswer(int code, QString path, Kind kind) : m_code(code), m_path(std::move(path)), m_kind(kind)
{
    // A text answer takes at least as many bytes as its file: line ends only grow.
    const QFileInfo info(m_path);
    // A missing, non-regular or oversized file counts nothing, since it will be answered with an
    // empty frame.
    if (!m_path.isEmpty() && info.isFile() && info.size() <= LinkFileService::MaxFileSize)
        m_owed += info.size();
}

ClientAnswer::Step FileAnswer::Next(int& code, QByteArray& frame)
{
    code = m_code;
    switch (m_stage) {
    case Stage::Opening:
        m_stage = Stage::Reading;
        // Opening is a step of its own, so the first read comes on the next call.
        return Open() ? Step::Working : Empty(frame);
    case Stage::Reading: {
        bool ended = false;
        if (!ReadPiece(ended) || (ended && !Finish()))
            return Empty(frame);
        if (!ended)
            return Step::Working;
        m_stage = Stage::Made;
        m_file.close();
        // The built frame is handed over, leaving no copy of the file held by the answer.
        frame = std::exchange(m_frame, QByteArray());
        return Step::Frame;
    }
    case Stage::Made:
        break;
    }
    return Step::Done;
}

qint64 FileAnswer::BytesOwedAtLeast() const
{
    // Only before opening does the file's size count against the send queue; after that nothing is
    // counted as owed.
    return m_stage == Stage::Opening ? m_owed : 0;
}

bool FileAnswer::Open()
{
    if (m_path.isEmpty())
        return false;
    const QFileInfo info(m_path);
    m_file.setFileName(m_path);
    if (!info.isFile() || info.size() > LinkFileService::MaxFileSize || !m_file.open(QIODevice::ReadOnly))
        return false;
    // A text may take up to two bytes a byte and a last line end: reserved so that no piece
    // moves what came before it.
    const qint64 size = info.size();
    m_frame.reserve(Front + (m_kind == Kind::Text ? 2 * size + 2 : size));
    // Front placeholder bytes come first; Finish overwrites them with the code and the two
    // lengths.
    m_frame.resize(Front);
    return true;
}

bool FileAnswer::ReadPiece(bool& ended)
{
    qint64 got = 0;
    if (m_kind == Kind::Binary) {
        const qsizetype before = m_frame.size();
        m_frame.resize(before + PieceBytes);
        got = m_file.read(m_frame.data() + before, PieceBytes);
        // A failed read (got < 0) shrinks the frame back to its earlier size before the failure is
        // returned.
        m_frame.resize(before + std::max<qint64>(got, 0));
    } else {
        m_piece.resize(PieceBytes);
        got = m_file.read(m_piece.data(), PieceBytes);
        if (got > 0)
            m_lines.Append(m_piece.constData(), got, m_frame);
    }
    if (got < 0)
        return false;
    m_read += got;
    ended = got == 0;
    // The count of bytes read is checked too, since the file can grow past MaxFileSize after Open
    // checked its size.
    return m_read <= LinkFileService::MaxFileSize;
}

bool FileAnswer::Finish()
{
    if (m_kind == Kind::Text)
        m_lines.End(m_frame);
    const qint64 content = m_frame.size() - Front;
    // The payload is a long length followed by the content. For 10 content bytes, the frame's
    // length field holds 10 + LengthField and the inner length holds 10.
    if (content + LengthField > StationLinkFrame::MaxPayload)
        return false;
    QByteArray front = CodeToChar(m_code);
    LongToBytes(content + LengthField, front);
    LongToBytes(content, front);
    m_frame.replace(0, Front, front);
    return true;
}

ClientAnswer::Step FileAnswer::Empty(QByteArray& frame)
{
    m_stage = Stage::Made;
    m_file.close();
    m_frame = QByteArray();
    // The client still gets a frame for its request, one carrying no text.
    frame = StationLinkFrame::Build(m_code, PackLongString(QByteArray()));
    return Step::Frame;
}
