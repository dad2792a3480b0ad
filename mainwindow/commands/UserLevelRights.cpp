#include "mainwindow/commands/UserLevelRights.h"

#include "core/settings/StationState.h"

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

bool UserLevelRights::ClientBelowFirstLevel(bool isNetworkClient, qint32 userLevel)
{
    return isNetworkClient && userLevel < 1;
}

bool UserLevelRights::ClientBelowFirstLevel()
{
    return ClientBelowFirstLevel(State().IsNetworkClient, State().UserLevel);
}

bool UserLevelRights::MayEditSharedFiles()
{
    return !State().IsNetworkClient || (State().UserLevel >= 2 && !State().NoServerShare);
}
