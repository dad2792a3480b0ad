#pragma once

#include <QtGlobal>

// What a client's user level allows of the toolbar and the menus.
struct UserLevelRights {
    bool editButtonsShown = false;  // toolbar buttons "EditIDCodes" and "EditTypes"
    bool idCodeEdit = false;
    bool translationEdit = false;
    bool specificTypeCodeEdit = false;
    bool login = false;
    bool logout = false;
    bool ackAll = false;
    bool update = false;
    bool toolbarEnabled = false;

    static UserLevelRights Of(qint32 userLevel, bool noServerShare);

    // A client whose user is below level 1 may not open the popups, acknowledge or change
    // objects; a server or stand-alone station always may.
    static bool ClientBelowFirstLevel(bool isNetworkClient, qint32 userLevel);
    // The same for this station and its user now.
    static bool ClientBelowFirstLevel();
    // Whether this station may change the translation and information files: always on a
    // server or stand-alone station, on a client from level 2 with the server's share.
    static bool MayEditSharedFiles();
};
