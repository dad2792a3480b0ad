/*
 * Carries out the ID-code popup's commands on a Target, a translation with one of its ID codes.
 * Each command taking a Target first returns on an empty one, and all of them except
 * OpenServiceMenu then ask CommandLevelCheck whether the user may act. Service-mode changes are
 * passed on through SendServiceMode; only a server or stand-alone station writes the object,
 * journals it through AppendServiceOut when it really changed and redraws its row. Information
 * texts are one .TXT per code under an Information folder, looked up under SharedFolder and edited
 * under DataFolder.
 */
#include "mainwindow/commands/IDCodeMenuCommands.h"

#include "core/calls/MainWindowCalls.h"
#include "core/calls/StationLinkCalls.h"
#include "core/dispatch/DispatchState.h"
#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "core/text/OutsideName.h"
#include "core/text/StringHelpers.h"
#include "dialogs/PeriodChoice.h"
#include "core/events/ProtocolSlots.h"
#include "intake/calls/TranslationCalls.h"
#include "intake/lookup/AliveTestTime.h"
#include "intake/translations/TranslationFiles.h"
#include "intake/translations/TranslationStateFiles.h"
#include "intake/translations/cTranslate.h"
#include "mainwindow/commands/CommandLevelCheck.h"
#include "mainwindow/commands/ExternalEditor.h"
#include "mainwindow/commands/UserLevelRights.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/PathResolver.h"
#include "platform/ValueConversion.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qint32 LoggingOnlyUntil = 610;
constexpr qint32 ServicePeriodText = 615;
constexpr qint32 InformationNameRefused = 5593;
// The section reader's buffer: the lines joined by one character each.
constexpr qsizetype DataCodeBufferChars = 20480;

// A network client defers to its server; any other station changes objects itself.
bool IsServerOrStandAlone()
{
    return !State().IsNetworkClient;
}

// A file counts as present when it exists with a valid modification time or any content.
bool InformationPresent(const QString& path)
{
    const QFileInfo file(PathResolver::Resolve(path));
    return file.exists() && (file.lastModified().isValid() || file.size() > 0);
}

// SharedFolder's text of the object for one code, when every part is a safe name.
bool HasCodeInformation(const cTranslate& translation, const cIDCode& idCode, const QString& code)
{
    // A refused part yields false, so the caption gets no star instead of a path built from that
    // part.
    for (const QString& part : {translation.m_FileName, idCode.m_IdCode, code}) {
        if (!PathResolver::IsSafeName(part))
            return false;
    }
    return InformationPresent(State().SharedFolder + "Information/" + translation.m_FileName + u'/' +
                              idCode.m_IdCode + u'/' + code + ".TXT");
}

void ShowRow(const IDCodeMenuCommands::Target& target)
{
    TranslationView().UpdateIDCodeItem(*target.translation, *target.idCode);
}

// Where the change goes besides the object: a client asks the server, a server tells its clients.
void SendServiceMode(const IDCodeMenuCommands::Target& target, qint16 mode, const DateValue& begin,
                     const DateValue& end)
{
    const QString& name = target.translation->m_FileName;
    const QString& code = target.idCode->m_IdCode;
    // A station that is neither client nor server sends nothing.
    if (State().IsNetworkClient)
        StationLink().SendServiceModeToServer(name, code, mode, begin, end);
    else if (State().IsNetworkServer)
        StationLink().SendServiceModeToClients(name, code, mode, begin, end);
}

void Journal(const IDCodeMenuCommands::Target& target)
{
    AppendServiceOut(target.translation.get(), target.idCode.get());
}

bool Valid(const IDCodeMenuCommands::Target& target)
{
    return target.translation && target.idCode;
}

// DataFolder + "Information/" + translation [+ "/" + ID code], made when missing; empty when
// a name is refused.
QString InformationFolder(const IDCodeMenuCommands::Target& target, bool withIdCode)
{
    // Each name is checked with text 5593 before the folder is built; EditInformation uses only
    // the translation's folder and names its file after the ID code.
    if (!OutsideName::Accept(target.translation->m_FileName, InformationNameRefused))
        return QString();
    QString folder = State().DataFolder + "Information/" + target.translation->m_FileName + u'/';
    if (withIdCode) {
        if (!OutsideName::Accept(target.idCode->m_IdCode, InformationNameRefused))
            return QString();
        folder += target.idCode->m_IdCode + u'/';
    }
    // mkpath also makes missing parent folders, so the folder exists before the editor is started
    // on a file in it.
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

bool IDCodeMenuCommands::MayChangeObjects()
{
    return !UserLevelRights::ClientBelowFirstLevel();
}

bool IDCodeMenuCommands::MayEditInformation()
{
    return UserLevelRights::MayEditSharedFiles();
}

QString IDCodeMenuCommands::CodeOfCaption(const QString& caption)
{
    // Example: "130 *\tBurglary" keeps the part before the tab, "130 *", drops the star and trims
    // to "130".
    return caption.section(u'\t', 0, 0).remove(u'*').trimmed();
}

IDCodeMenuCommands::PopupEntries IDCodeMenuCommands::PreparePopup(const cTranslate& translation,
                                                                   const cIDCode& idCode, int selectedSlotTag)
{
    PopupEntries entries;
    // Reset is offered only for objects that run an alive test.
    entries.resetEnabled = idCode.m_AliveTestInterval != 0;
    for (const TypeCodeCollection::Entry& typeCode : translation.m_TypeCodes) {
        QString caption = typeCode->m_TypeCode;
        if (HasCodeInformation(translation, idCode, typeCode->m_TypeCode))
            caption += QStringLiteral(" *");
        entries.typeCodeCaptions << caption + u'\t' + typeCode->m_Name;
    }
    // Data codes come from the Event section of the data-code file, and only when the tree's
    // chosen slot is SIA or Contact ID.
    if (selectedSlotTag == ProtocolSlots::SIA || selectedSlotTag == ProtocolSlots::ContactID) {
        qsizetype used = 0;
        const QString file = TranslationFiles::DataCodeFile(translation.m_FileName);
        for (QString line : ReadIniFileSection(QStringLiteral("Event"), file)) {
            // Each line counts its length plus one separator; the first line that would pass 20480
            // characters and every line after it are left out.
            used += line.size() + 1;
            if (used > DataCodeBufferChars)
                break;
            // Example: "130=Burglary;x" becomes "130\tBurglary;x", the caption keeps
            // "130\tBurglary" and, with an information text for 130, turns into "130 *\tBurglary".
            line.replace(u'=', u'\t');
            QString caption = line.section(u';', 0, 0);
            if (HasCodeInformation(translation, idCode, line.section(u'\t', 0, 0)))
                caption.replace(QStringLiteral("\t"), QStringLiteral(" *\t"));
            entries.dataCodeCaptions << caption;
        }
    }
    // Both submenus need information viewing on and the server share available, plus at least one
    // entry of their own.
    const bool infoShown = Config().ViewTypeCodeInfo && !State().NoServerShare;
    entries.dataCodeMenuEnabled = infoShown && !entries.dataCodeCaptions.isEmpty();
    entries.typeCodeMenuEnabled = infoShown && !translation.m_TypeCodes.IsEmpty();
    return entries;
}

void IDCodeMenuCommands::Comments(const Target& target)
{
    if (!Valid(target) || !CommandLevelCheck::Allowed(MayChangeObjects()))
        return;
    DispatchState& dispatch = Dispatch();
    // The comment box works from the dispatch state, so the current alarm and type code are
    // cleared and the comment key becomes translation/ID code.
    dispatch.CurrentAlarm.reset();
    dispatch.CurrentTranslationFile = target.translation->m_FileName;
    dispatch.CurrentIDCode = target.idCode->m_IdCode;
    dispatch.CurrentCommentKey = target.translation->m_FileName + u'/' + target.idCode->m_IdCode;
    dispatch.CurrentTypeCode.clear();
    dispatch.CurrentMapName = target.idCode->m_MapName;
    MainWindow().ShowCommentBox(false);
}

void IDCodeMenuCommands::EditInformation(const Target& target)
{
    if (!Valid(target) || !CommandLevelCheck::Allowed(MayEditInformation()))
        return;
    const QString folder = InformationFolder(target, false);
    if (folder.isEmpty() || !OutsideName::Accept(target.idCode->m_IdCode, InformationNameRefused))
        return;
    ExternalEditor::Start(Config().EditApp, folder + target.idCode->m_IdCode + ".TXT");
}

void IDCodeMenuCommands::EditSpecificInformation(const Target& target, const QString& caption)
{
    // Code-specific texts use the object-change right and also need the server share.
    if (!Valid(target) || !CommandLevelCheck::Allowed(MayChangeObjects() && !State().NoServerShare))
        return;
    const QString code = CodeOfCaption(caption);
    const QString folder = InformationFolder(target, true);
    if (folder.isEmpty() || !OutsideName::Accept(code, InformationNameRefused))
        return;
    ExternalEditor::Start(Config().EditApp, folder + code + ".TXT");
}

void IDCodeMenuCommands::ResetAliveTestTimer(const Target& target)
{
    if (!Valid(target) || !CommandLevelCheck::Allowed(MayChangeObjects()))
        return;
    cIDCode& idCode = *target.idCode;
    // Nothing is reset for an object without an alive-test interval, but the tree icons are
    // refreshed either way.
    if (idCode.m_AliveTestInterval != 0) {
        if (State().IsNetworkClient) {
            // A client leaves the object alone and asks the server to reset it.
            StationLink().SendAliveTestResetToServer(target.translation->m_FileName, idCode.m_IdCode);
        } else {
            // A server or stand-alone station restarts the interval from now and clears the
            // exceeded flag before telling any clients.
            idCode.m_NextAliveTestExpirationTime = AliveTestExpiry(Clock::Now(), idCode.m_AliveTestInterval);
            idCode.m_AliveTestIntervalHasExceeded = false;
            ShowRow(target);
            if (State().IsNetworkServer)
                StationLink().SendAliveTestResetToClients(target.translation->m_FileName, idCode.m_IdCode);
        }
    }
    TranslationView().UpdateTranslationTreeIcons();
}

IDCodeMenuCommands::ServiceMenuState IDCodeMenuCommands::OpenServiceMenu(const Target& target)
{
    ServiceMenuState menu;
    if (!Valid(target))
        return menu;
    cIDCode& idCode = *target.idCode;
    // Remembered so that only a change made by the expiry check below is passed on and journaled.
    const qint16 before = idCode.m_ServiceMode;
    const DateValue now = Clock::Now();
    // Mode 2 whose begin has passed becomes 1, and if its end has passed too it falls to 0 in the
    // same call; mode 1 falls to 0 once its end has passed. Example: begin 09:00, end 10:00, now
    // 09:30 gives 1; now 10:30 gives 0.
    if (idCode.m_ServiceMode == 2) {
        if (idCode.m_ServicePeriodBegin < now) {
            idCode.m_ServiceMode = 1;
            ShowRow(target);
        }
        if (idCode.m_ServicePeriodEnd < now) {
            idCode.m_ServiceMode = 0;
            ShowRow(target);
        }
    } else if (idCode.m_ServiceMode == 1 && idCode.m_ServicePeriodEnd < now) {
        idCode.m_ServiceMode = 0;
        ShowRow(target);
    }

    const auto shortDate = [](const DateValue& date) { return FormatDate(date, QStringLiteral("Short Date")); };
    const auto longTime = [](const DateValue& date) { return FormatDate(date, QStringLiteral("Long Time")); };
    // Mode 0 ticks In use, 3 ticks Without end, and 1 and 2 show their period on an enabled,
    // ticked state entry; any other mode leaves the defaults.
    switch (idCode.m_ServiceMode) {
    case 0:
        menu.inUseChecked = true;
        break;
    case 1:
        menu.stateEnabled = menu.stateChecked = true;
        menu.stateCaption = GetText(LoggingOnlyUntil) + u' ' + shortDate(idCode.m_ServicePeriodEnd) + u' ' +
                            longTime(idCode.m_ServicePeriodEnd);
        break;
    case 2:
        menu.stateEnabled = menu.stateChecked = true;
        menu.stateCaption = GetText(ServicePeriodText) + QStringLiteral(": ") +
                            shortDate(idCode.m_ServicePeriodBegin) + u' ' + longTime(idCode.m_ServicePeriodBegin) +
                            QStringLiteral(" - ") + shortDate(idCode.m_ServicePeriodEnd) + u' ' +
                            longTime(idCode.m_ServicePeriodEnd);
        break;
    case 3:
        menu.withoutEndChecked = true;
        break;
    default:
        break;
    }

    // An expiry change is passed on like any other change; only a server or stand-alone station
    // journals it.
    if (idCode.m_ServiceMode != before) {
        SendServiceMode(target, idCode.m_ServiceMode, idCode.m_ServicePeriodBegin, idCode.m_ServicePeriodEnd);
        if (IsServerOrStandAlone())
            Journal(target);
    }
    return menu;
}

void IDCodeMenuCommands::InUse(const Target& target)
{
    if (!Valid(target) || !CommandLevelCheck::Allowed(MayChangeObjects()))
        return;
    cIDCode& idCode = *target.idCode;
    // The request goes out only when the object is not already in use.
    if (idCode.m_ServiceMode != 0)
        SendServiceMode(target, 0, idCode.m_ServicePeriodBegin, idCode.m_ServicePeriodEnd);
    if (!IsServerOrStandAlone())
        return;
    // Journaled only when the mode really changes; the row and the list are redrawn either way.
    const bool changed = idCode.m_ServiceMode != 0;
    idCode.m_ServiceMode = 0;
    if (changed)
        Journal(target);
    ShowRow(target);
    TranslationView().RedrawIDCodeList();
}

void IDCodeMenuCommands::LoggingOnly(const Target& target, int index)
{
    if (!Valid(target) || !CommandLevelCheck::Allowed(MayChangeObjects()))
        return;
    PeriodChoiceState& period = PeriodChoice();
    // Index 0 keeps mode 3, without end, and sends PeriodChoice's begin and end as they stand.
    qint16 mode = 3;
    if (index > 0) {
        mode = 1;
        // Example: with ServiceIntervals "15,30,60" and index 2, field 1 is "30", so the end is
        // now plus 1800 seconds.
        const QString minutes = GetField(Config().ServiceIntervals, index - 1, QStringLiteral(","));
        period.PeriodBegin = Clock::Now();
        period.PeriodEnd = period.PeriodBegin.AddSeconds(60.0 * CInt(Val(minutes)));
    }
    SendServiceMode(target, mode, period.PeriodBegin, period.PeriodEnd);
    if (!IsServerOrStandAlone())
        return;
    cIDCode& idCode = *target.idCode;
    bool changed = idCode.m_ServiceMode != mode;
    if (index > 0) {
        // A new end for an object already logging only is a change the journal must see.
        changed = changed || idCode.m_ServicePeriodEnd != period.PeriodEnd;
        idCode.m_ServicePeriodEnd = period.PeriodEnd;
    }
    idCode.m_ServiceMode = mode;
    if (changed)
        Journal(target);
    ShowRow(target);
}

void IDCodeMenuCommands::ServicePeriod(const Target& target, const PeriodDialog& dialog)
{
    if (!Valid(target) || !CommandLevelCheck::Allowed(MayChangeObjects()))
        return;
    cIDCode& idCode = *target.idCode;
    PeriodChoiceState& period = PeriodChoice();
    // The dialog starts from the object's own period: mode 2 gives both begin and end, mode 1 only
    // its end, and other modes give now for both.
    period.PeriodBegin = period.PeriodEnd = Clock::Now();
    if (idCode.m_ServiceMode == 2) {
        period.PeriodBegin = idCode.m_ServicePeriodBegin;
        period.PeriodEnd = idCode.m_ServicePeriodEnd;
    } else if (idCode.m_ServiceMode == 1) {
        period.PeriodEnd = idCode.m_ServicePeriodEnd;
    }
    // Cleared so that only a choice confirmed in this dialog counts.
    period.PeriodChosen = false;
    if (dialog)
        dialog();
    // The user may have logged out while the dialog was open.
    if (!CommandLevelCheck::Allowed(MayChangeObjects()))
        return;
    if (period.PeriodChosen) {
        SendServiceMode(target, 2, period.PeriodBegin, period.PeriodEnd);
        if (IsServerOrStandAlone()) {
            idCode.m_ServiceMode = 2;
            idCode.m_ServicePeriodBegin = period.PeriodBegin;
            idCode.m_ServicePeriodEnd = period.PeriodEnd;
            Journal(target);
        }
    }
    // The row is redrawn on a server or stand-alone station even when the dialog closed without a
    // choice.
    if (IsServerOrStandAlone())
        ShowRow(target);
}
