#pragma once

#include "dialogs/ObjectFiles.h"

// The object files of a client without a share, through the station link. A request whose
// answer never came fails, so a window never saves over a file it could not read.
class LinkObjectFiles : public ObjectFiles {
public:
    Result Read(const QString& relativePath, QByteArray& bytes) override;
    DateValue TimeStamp(const QString& relativePath) override;
    Result Write(const QString& relativePath, const QByteArray& bytes) override;
    void MakeFolder(const QString&) override {}
    bool IsLocal() const override { return false; }
};
