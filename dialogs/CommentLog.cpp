/*
 * Reads and writes one comment log through ObjectFiles, converting between ANSI bytes and box
 * text. Load records whether the read failed and the file's date-time, and Save relies on both: it
 * refuses after a failed read, and with checkConflict it compares the date-time to spot changes
 * made since the load.
 */
#include "dialogs/CommentLog.h"

#include "dialogs/ObjectFiles.h"
#include "platform/Ansi.h"

CommentLog::CommentLog(ObjectFiles& files, const QString& relativePath) : m_files(files), m_relativePath(relativePath) {}

// For example, "a\rb\r\nc" gives "a\r\nb\r\nc\r\n". A lone LF is not a line end, a final CR adds
// no empty line, and empty bytes give an empty text.
QString CommentLog::BoxText(const QByteArray& bytes)
{
    const QString text = Ansi::Decode(bytes);
    QString box;
    box.reserve(text.size() + 16);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\r', start);
        if (end < 0)
            end = text.size();
        box += QStringView(text).mid(start, end - start);
        box += QStringLiteral("\r\n");
        start = end + 1;
        if (start < text.size() && text[start] == u'\n')
            ++start;
    }
    return box;
}

QString CommentLog::Load()
{
    // A missing path, as from a refused key, counts as unreadable, so Save will refuse.
    if (m_relativePath.isEmpty()) {
        m_unreadable = true;
        return QString();
    }
    QByteArray bytes;
    const ObjectFiles::Result read = m_files.Read(m_relativePath, bytes);
    // Only a Failed read blocks later saves. Any other result that is not Done loads an empty log.
    m_unreadable = read == ObjectFiles::Result::Failed;
    m_loadedTimeStamp = m_files.TimeStamp(m_relativePath);
    return read == ObjectFiles::Result::Done ? BoxText(bytes) : QString();
}

CommentLog::SaveResult CommentLog::Save(const QString& text, bool checkConflict,
                                        const std::function<bool()>& askOverwrite)
{
    if (m_unreadable)
        return SaveResult::Refused;
    if (checkConflict) {
        const DateValue now = m_files.TimeStamp(m_relativePath);
        // A file deleted since the load is no conflict.
        if (!now.IsZero() && now != m_loadedTimeStamp && !askOverwrite())
            return SaveResult::Declined;
    }
    // The whole file is replaced, with one CR LF appended after the text.
    if (m_files.Write(m_relativePath, Ansi::Encode(text + QStringLiteral("\r\n"))) != ObjectFiles::Result::Done)
        return SaveResult::Failed;
    // The stamp is reread after writing, so this window's own save is not taken for someone else's
    // change on the next check.
    m_loadedTimeStamp = m_files.TimeStamp(m_relativePath);
    return SaveResult::Written;
}
