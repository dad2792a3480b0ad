#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// One station per data folder: a lock file in its "Data/" folder, held while the program
// runs. A lock left by a killed station is taken over.
class InstanceLock {
public:
    // False when another running station holds the lock of that data folder.
    bool Acquire(const QString& dataFolder);

    static QString LockFilePath(const QString& dataFolder);

private:
    std::unique_ptr<QLockFile> m_lock;
};
