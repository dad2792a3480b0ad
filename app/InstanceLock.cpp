#include "app/InstanceLock.h"

bool InstanceLock::Acquire(const QString& dataFolder)
{
    m_lock = std::make_unique<QLockFile>(LockFilePath(dataFolder));
    // A lock is stale only when its process is gone, never by its age.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}

QString InstanceLock::LockFilePath(const QString& dataFolder)
{
    return dataFolder + "Data/Quelvar.lock";
}
