#include "mainwindow/commands/UserLevelRights.h"

// Editing needs level 2 or higher and the server share; login is allowed only at level 0; logout,
// acknowledge-all, update and the toolbar need any positive level.
UserLevelRights UserLevelRights::Of(qint32 userLevel, bool noServerShare)
{
    const bool share = !noServerShare;
    UserLevelRights rights;
    rights.editButtonsShown = userLevel >= 2;
    rights.idCodeEdit = share && userLevel >= 2;
    rights.translationEdit = share && userLevel >= 2;
    rights.specificTypeCodeEdit = share;
    rights.login = userLevel == 0;
    rights.logout = userLevel > 0;
    rights.ackAll = userLevel > 0;
    rights.update = userLevel > 0;
    rights.toolbarEnabled = userLevel > 0;
    return rights;
}
