#pragma once

#include <QString>
#include <QtGlobal>

// Who is logged in on one client slot of the server; a slot starts and ends without a login.
struct SlotLogin {
    bool LoggedIn = false;
    // The name the client logged in with, and the user file's name, signature and level.
    QString LoginName;
    QString UserName;
    QString Signature;
    qint32 Level = 0;
};
