#pragma once

#include "platform/DateValue.h"

#include <QByteArray>
#include <QString>
#include <functional>

class ObjectFiles;

// One object's comment log file: what a window loaded and how it is written back. A file
// that existed but could not be read is never written over, so a log is not lost to a
// passing read error.
class CommentLog {
public:
    enum class SaveResult { Written, Declined, Refused, Failed };

    CommentLog(ObjectFiles& files, const QString& relativePath);

    // The file's lines, each followed by CR LF, and its date-time (the empty date when absent).
    QString Load();
    const DateValue& LoadedTimeStamp() const { return m_loadedTimeStamp; }
    const QString& RelativePath() const { return m_relativePath; }

    // Writes the text followed by CR LF, replacing the file. With checkConflict, a file
    // changed since the load is replaced only when askOverwrite says so.
    SaveResult Save(const QString& text, bool checkConflict, const std::function<bool()>& askOverwrite);

    // A file's lines as a text box holds them: a line ends at CR or CR LF, and each becomes
    // the line followed by CR LF.
    static QString BoxText(const QByteArray& bytes);

private:
    ObjectFiles& m_files;
    QString m_relativePath;
    DateValue m_loadedTimeStamp;
    bool m_unreadable = false;
};
