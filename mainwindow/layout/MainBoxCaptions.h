#pragma once

#include <QList>
#include <QtGlobal>

class HeaderCaptionModel;
class QTabWidget;
class QWidget;
struct WindowMenus;

// Which language text captions which control of the main window.
namespace MainBoxCaptions {

struct Caption {
    const char* control;  // menu item name, toolbar button key or debug control name
    qint32 text;
};
struct ColumnCaption {
    int column;  // from 0
    qint32 text;
};

const QList<Caption>& MenuCaptions();
const QList<Caption>& ToolbarTips();
const QList<Caption>& DebugCaptions();
// Tab i is captioned by TabTexts()[i].
const QList<qint32>& TabTexts();
const QList<qint32>& SysLogColumns();
const QList<qint32>& IDCodeColumns();
const QList<qint32>& TypeColumns();
// Columns of the ID-code list whose headers are centred.
const QList<int>& CentredIDCodeColumns();

// What the captions go on: the window, whose menu items and toolbar buttons carry the names
// of the caption tables, its menus, the tabs, the headers of the lists without events and the
// page of the debug controls.
struct Views {
    const QWidget* window = nullptr;
    const WindowMenus& menus;
    QTabWidget* tabs = nullptr;
    HeaderCaptionModel* sysLogHeaders = nullptr;
    HeaderCaptionModel* idCodeHeaders = nullptr;
    HeaderCaptionModel* typeHeaders = nullptr;
    const QWidget* debugPage = nullptr;
};

// The login menus by role, then every caption, tip, tab and header from the language texts.
void Apply(const Views& views, bool isNetworkClient);

}  // namespace MainBoxCaptions
