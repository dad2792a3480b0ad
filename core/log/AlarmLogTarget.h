#pragma once

#include <QString>

#include <functional>

// Where an alarm-log line goes. A target on another machine is never written directly (a
// slow or lost share would hold up the station): the line goes to the local spool
// DataFolder + "AlarmLogFile.spl", which the outside copier passes on.
namespace AlarmLogTarget {

// The spool is used for a name beginning with "\\" or "//" (a share), a name that is not an
// absolute local path, and a path whose nearest existing folder lies on a network file
// system (as onNetwork tells).
bool UsesSpool(const QString& alarmLogFileName, const std::function<bool(const QString&)>& onNetwork);

// statfs of the nearest existing folder of path: NFS, SMB/CIFS, AFS, Coda, NCP or Ceph.
bool IsOnNetworkFileSystem(const QString& path);

QString SpoolFile();
// The file AppendAlarmLog writes for the configured AlarmLogFileName.
QString Path(const QString& alarmLogFileName);

}  // namespace AlarmLogTarget
