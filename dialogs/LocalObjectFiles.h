#pragma once

#include "dialogs/ObjectFiles.h"

// The object files under the shared folder, each path part found without regard to case.
class LocalObjectFiles : public ObjectFiles {
public:
    Result Read(const QString& relativePath, QByteArray& bytes) override;
    DateValue TimeStamp(const QString& relativePath) override;
    Result Write(const QString& relativePath, const QByteArray& bytes) override;
    void MakeFolder(const QString& relativePath) override;
    bool IsLocal() const override { return true; }

    // The existing (or to-be-created) file on disk.
    static QString FullPath(const QString& relativePath);
};
