#pragma once

#include <QString>

// The files of one object, relative to the shared folder. The object key is the translation,
// "/" and the ID code; an ID code with "/" names subfolders. Every part comes from outside
// (an event or a translation file), so a part that may not name a path refuses them all.
struct CommentFilePaths {
    // Empty members and Allowed false when the key or type code was refused (logged).
    bool Allowed = false;
    QString InformationFolder;
    QString CommentsFolder;
    QString ObjectInformationFile;
    // Only when the type code's information is shown.
    QString TypeCodeInformationFile;
    QString CommentFile;

    static CommentFilePaths ForObject(const QString& key, const QString& typeCode, bool withTypeCode);
    // The translation part of a key: before its first "/".
    static QString TranslationOf(const QString& key);
};
