/*
 * Holds tables that pair control names, tab indexes and column indexes with language text numbers.
 * Apply reads these tables, looks up each named QAction or button under the window or the debug
 * page, and sets its text from GetText. The login menus are shown or hidden by role first, and the
 * headers go to the header models column by column.
 */
#include "mainwindow/layout/MainBoxCaptions.h"

#include "mainwindow/lists/HeaderCaptionModel.h"
#include "mainwindow/menus/WindowMenus.h"

#include "core/text/LanguageTexts.h"

#include <QAction>
#include <QAbstractButton>
#include <QTabWidget>

namespace MainBoxCaptions {

const QList<Caption>& MenuCaptions()
{
    // Each control string must be the object name of a QAction under the window, because Apply
    // looks it up with findChild and uses the result directly. The two popups share their entry
    // texts.
    static const QList<Caption> captions = {
        {"Menu_File_Login", 1085},
        {"Menu_File_Logout", 1086},
        {"Menu_File", 200},
        {"Menu_AckAll", 201},
        {"Menu_File_SoundStop", 202},
        {"Menu_ShowLast", 203},
        {"Menu_SetClock", 204},
        {"Menu_File_Print", 205},
        {"Menu_Exit", 206},
        {"Menu_File_Setup", 207},
        {"Menu_Simulate", 300},
        {"Menu_SimAlarm", 301},
        {"Menu_Show", 400},
        {"Menu_Show_SysLog", 401},
        {"Menu_Show_Debug", 402},
        {"Menu_Show_IdCodes", 403},
        {"Menu_Show_Types", 404},
        {"Menu_Show_Map", 405},
        {"Menu_Show_TabAutomatic", 406},
        {"Menu_Edit", 500},
        {"Menu_Update", 503},
        {"Menu_Edit_PrinterFont", 504},
        {"Menu_Edit_SelectAll", 505},
        {"Menu_Help", 700},
        {"Menu_Help_About", 701},
        {"Menu_Popup_Unacked_Comments", 640},
        {"Menu_Popup_Unacked_Copy", 641},
        {"Menu_Popup_Unacked_Print", 642},
        {"Menu_Popup_Unacked_Close", 643},
        {"Menu_Popup_Acked_Comments", 640},
        {"Menu_Popup_Acked_Copy", 641},
        {"Menu_Popup_Acked_Print", 642},
        {"Menu_Popup_Acked_Archive", 644},
    };
    return captions;
}

const QList<Caption>& ToolbarTips()
{
    // Apply sets these texts as both the tooltip and the text of each toolbar action.
    static const QList<Caption> tips = {
        {"CloseAll", 201},      {"CloseAlarm", 643},   {"SoundStop", 202}, {"ShowLast", 203},
        {"PrintSelected", 642}, {"Update", 503},       {"ShowMap", 405},   {"ShowComments", 640},
        {"EditIDCodes", 630},   {"EditTypes", 631},    {"SetService", 600},
    };
    return tips;
}

const QList<Caption>& DebugCaptions()
{
    static const QList<Caption> captions = {
        {"Command_Debug_Clear", 970},
        {"Command_Debug_Save", 971},
        {"Check_Debug_HexCode", 972},
        {"Check_Debug_ShowLastRow", 973},
    };
    return captions;
}

const QList<qint32>& TabTexts()
{
    // setTabText uses the list index as the tab index, so the order here is the tab order.
    static const QList<qint32> texts = {900, 901, 902, 903, 904, 905};
    return texts;
}

const QList<qint32>& SysLogColumns()
{
    static const QList<qint32> texts = {945, 946, 947};
    return texts;
}

const QList<qint32>& IDCodeColumns()
{
    static const QList<qint32> texts = {950, 951, 2214, 952, 953, 954, 955, 1708, 1709, 942, 943, 944, 948};
    return texts;
}

const QList<qint32>& TypeColumns()
{
    static const QList<qint32> texts = {960, 961, 962, 963};
    return texts;
}

const QList<int>& CentredIDCodeColumns()
{
    // These are indexes into IDCodeColumns, whose entries at those positions get centred headers.
    static const QList<int> columns = {10, 11};
    return columns;
}

namespace {
void SetHeaders(HeaderCaptionModel& model, const QList<qint32>& texts, const QList<int>& centred = {})
{
    // Column i of the model takes texts[i]; columns that are not listed in centred are
    // left-aligned.
    for (int column = 0; column < texts.size(); ++column)
        model.SetHeader(column, GetText(texts[column]), centred.contains(column) ? Qt::AlignHCenter : Qt::AlignLeft);
}
}  // namespace

void Apply(const Views& views, bool isNetworkClient)
{
    const WindowMenus& m = views.menus;
    // The login, logout and Menu_Del17 items are shown only on a network client.
    for (QAction* item : {m.Menu_File_Login, m.Menu_File_Logout, m.Menu_Del17})
        item->setVisible(isNetworkClient);
    for (const Caption& caption : MenuCaptions()) {
        QString text = GetText(caption.text);
        if (qstrcmp(caption.control, "Menu_Exit") == 0)
            text += "\tAlt+F4";
        views.window->findChild<QAction*>(caption.control)->setText(text);
    }
    for (const Caption& tip : ToolbarTips()) {
        QAction* button = views.window->findChild<QAction*>(tip.control);
        button->setToolTip(GetText(tip.text));
        button->setText(GetText(tip.text));
    }
    // Only as many tabs as TabTexts lists are captioned.
    for (int tab = 0; tab < TabTexts().size(); ++tab)
        views.tabs->setTabText(tab, GetText(TabTexts()[tab]));
    SetHeaders(*views.sysLogHeaders, SysLogColumns());
    SetHeaders(*views.idCodeHeaders, IDCodeColumns(), CentredIDCodeColumns());
    SetHeaders(*views.typeHeaders, TypeColumns());
    for (const Caption& caption : DebugCaptions())
        views.debugPage->findChild<QAbstractButton*>(caption.control)->setText(GetText(caption.text));
}

}  // namespace MainBoxCaptions
