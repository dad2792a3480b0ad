#pragma once

#include <QString>

#include <memory>
#include <vector>

class cAlarm;

// Reset events held back until their alarm is known are acknowledged to their receivers
// like any event, so each is kept on the disk while it is held: one file per held event in
// "Data/HeldResetEvents/" of the data folder, named by a running number so that the names
// give the order held. A write joins the event store's group sync.
namespace HeldEventFiles {

// DataFolder + "Data/HeldResetEvents/", ending in "/".
QString Folder();

// A new file holding the event, noted for the group sync, so an answer that waits for the
// store's ticket waits for it too. Empty when it could not be written: logged, and its group
// counts as not on the disk.
QString Write(const cAlarm& alarm);

// The event left the hold and its stored record is on the disk.
void Remove(const QString& path);

struct Kept {
    QString path;
    std::shared_ptr<cAlarm> alarm;
};
// Every held event a run left, in the order held. A file that cannot be read is logged and
// left where it is; one that is damaged is logged once and set aside (".damaged" added to its
// name). The numbers of new files go on above every name found.
std::vector<Kept> ReadAll();

}  // namespace HeldEventFiles
