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
};
