#pragma once

#include "link/server/ClientAnswer.h"
#include "link/server/CrLfLines.h"
#include "link/wire/StationLinkFrame.h"

#include <QFile>
#include <QString>

// The answer to READTEXTFILE or READBINARYFILE: one frame holding the file as a Long string,
// read a piece at a time so that a file of tens of MiB never holds the station for long. A
// text file's lines end at CR LF. A file that cannot be read (an empty path: one refused),
// or that has grown past what a frame carries, answers empty content.
class FileAnswer : public ClientAnswer {
public:
    enum class Kind { Text, Binary };

    // Read at most this much a step.
    static constexpr qint64 PieceBytes = 512 * 1024;

    FileAnswer(int code, QString path, Kind kind);

    Step Next(int& code, QByteArray& frame) override;
    qint64 BytesOwedAtLeast() const override;

private:
    enum class Stage { Opening, Reading, Made };

    // The frame's header and the content's length field, written once the content is known.
    static constexpr qsizetype LengthField = 4;
    static constexpr qsizetype Front = StationLinkFrame::HeaderSize + LengthField;

    bool Open();
    // False when the file cannot be read on or is too large.
    bool ReadPiece(bool& ended);
    // The frame made so far gets its header.
    bool Finish();
    Step Empty(QByteArray& frame);

    int m_code;
    QString m_path;
    Kind m_kind;
    Stage m_stage = Stage::Opening;
    QFile m_file;
    // The file's size when it was asked for, with the frame's front.
    qint64 m_owed = Front;
    qint64 m_read = 0;
    QByteArray m_frame;
    QByteArray m_piece;
    CrLfLines m_lines;
};
