/*
 * Fills the ID-code popup and its service submenu each time they are about to show, and passes
 * their clicks to IDCodeMenuCommands for the ID code that Current() reads from the window's
 * IDCodeChoice. The constructor wires the fixed entries once. Menu_Popup_IDCode_Click rebuilds the
 * two code submenus from PreparePopup. Menu_Popup_IDCode_Service_Click rebuilds the logging-only
 * entries from the configured service intervals. m_loggingOnly keeps the fixed entry at element 0
 * and the added ones after it, so each rebuild first deletes everything past element 0.
 */
#include "mainwindow/menus/IDCodePopupMenus.h"

#include "core/settings/ConfigValues.h"
#include "core/settings/ServiceIntervalCaptions.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/LoggingPeriod.h"
#include "mainwindow/commands/IDCodeChoice.h"
#include "mainwindow/menus/WindowMenus.h"
#include "mainwindow/tree/TranslationTreeModel.h"

#include <QAction>
#include <QMenu>
#include <QTreeView>

namespace {

// Text ID whose language text becomes the caption of element 0 of the logging-only entries at
// every service menu opening.
constexpr qint32 LoggingOnlyWithoutEnd = 602;

}  // namespace

IDCodePopupMenus::IDCodePopupMenus(const Views& views, QObject* parent) : QObject(parent), m_views(views)
{
    // The default dialog runs modally under the dialog parent; the lambda captures only that
    // pointer, not this.
    PeriodDialog = [parentWidget = views.dialogParent] {
        LoggingPeriod dialog(parentWidget);
        dialog.exec();
    };
    const WindowMenus& m = views.menus;
    QAction* withoutEnd = m.Menu_Popup_IDCode_Service_LoggingOnly;
    // The fixed entry is element 0 and passes index 0 to LoggingOnly, while the entries added when
    // the submenu opens pass 1 and up.
    m_loggingOnly << withoutEnd;
    connect(withoutEnd, &QAction::triggered, this, [this] { Menu_Popup_IDCode_Service_LoggingOnly_Click(0); });
    connect(m.Menu_Popup_IDCode, &QMenu::aboutToShow, this, &IDCodePopupMenus::Menu_Popup_IDCode_Click);
    connect(m.Menu_Popup_IDCode_Service, &QMenu::aboutToShow, this,
            &IDCodePopupMenus::Menu_Popup_IDCode_Service_Click);
    connect(m.Menu_Popup_IDCode_Service_Period, &QAction::triggered, this,
            &IDCodePopupMenus::Menu_Popup_IDCode_Service_Period_Click);
    connect(m.Menu_Popup_IDCode_Service_InUse, &QAction::triggered, this,
            [this] { IDCodeMenuCommands::InUse(Current()); });
    connect(m.Menu_Popup_IDCode_Comments, &QAction::triggered, this,
            [this] { IDCodeMenuCommands::Comments(Current()); });
    connect(m.Menu_Popup_IDCode_Edit, &QAction::triggered, this,
            [this] { IDCodeMenuCommands::EditInformation(Current()); });
    connect(m.Menu_Popup_IDCode_ResetAliveTestTimer, &QAction::triggered, this,
            [this] { IDCodeMenuCommands::ResetAliveTestTimer(Current()); });
    // Both code submenus share one handler: the caption of the clicked entry, as FillCodeMenu
    // placed it, is what EditSpecificInformation receives.
    for (QMenu* menu : {m.Menu_Popup_IDCode_SpecificTypeCode_Edit, m.Menu_Popup_IDCode_SpecificSIAContactIDCode_Edit}) {
        connect(menu, &QMenu::triggered, this, [this](QAction* entry) {
            IDCodeMenuCommands::EditSpecificInformation(Current(), entry->text());
        });
    }
}

// Read anew on each call, so a click acts on the ID code that is current when it fires.
IDCodeMenuCommands::Target IDCodePopupMenus::Current() const
{
    return m_views.idCode.Target();
}

void IDCodePopupMenus::FillCodeMenu(QMenu* menu, const QString& name, const QStringList& captions)
{
    // Only as many entries as the object has codes: none of another translation stay.
    menu->clear();
    for (const QString& caption : captions)
        menu->addAction(caption)->setObjectName(name);
}

void IDCodePopupMenus::Menu_Popup_IDCode_Click()
{
    const IDCodeMenuCommands::Target target = Current();
    // With no ID code chosen, the entries keep whatever state the previous opening left.
    if (!target.idCode)
        return;
    const QModelIndex node = m_views.tree->currentIndex();
    // The slot comes from the current tree node's SlotRole; it is -1 when there is no valid node
    // or the node has no slot data.
    const QVariant slot = node.isValid() ? node.data(TranslationTreeModel::SlotRole) : QVariant();
    const IDCodeMenuCommands::PopupEntries entries =
        IDCodeMenuCommands::PreparePopup(*target.translation, *target.idCode, slot.isValid() ? slot.toInt() : -1);
    const WindowMenus& m = m_views.menus;
    m.Menu_Popup_IDCode_ResetAliveTestTimer->setEnabled(entries.resetEnabled);
    QMenu* typeCodes = m.Menu_Popup_IDCode_SpecificTypeCode_Edit;
    QMenu* dataCodes = m.Menu_Popup_IDCode_SpecificSIAContactIDCode_Edit;
    FillCodeMenu(typeCodes, QStringLiteral("Menu_Popup_IDCode_SpecificTypeCodes"), entries.typeCodeCaptions);
    FillCodeMenu(dataCodes, QStringLiteral("Menu_Popup_IDCode_SpecificSIAContactIDCodes"), entries.dataCodeCaptions);
    // Visibility follows the ViewTypeCodeInfo setting at each opening, while enabling comes
    // separately from PreparePopup.
    typeCodes->menuAction()->setVisible(Config().ViewTypeCodeInfo);
    typeCodes->menuAction()->setEnabled(entries.typeCodeMenuEnabled);
    dataCodes->menuAction()->setEnabled(entries.dataCodeMenuEnabled);
}

void IDCodePopupMenus::Menu_Popup_IDCode_Service_Click()
{
    // Elements 1 to n from ServiceIntervals, then the state entry.
    while (m_loggingOnly.size() > 1)
        delete m_loggingOnly.takeLast();
    QMenu* service = m_views.menus.Menu_Popup_IDCode_Service;
    QAction* period = m_views.menus.Menu_Popup_IDCode_Service_Period;
    QStringList captions = ServiceIntervalCaptions(Config().ServiceIntervals);
    // The empty caption appended last becomes the state entry, whose text comes from
    // OpenServiceMenu below. Two intervals give captions [a, b, ""], entries with indices 1, 2 and
    // 3, and entry 3 is the state entry.
    captions << QString();
    for (int index = 1; index <= captions.size(); ++index) {
        auto* entry = new QAction(captions[index - 1], service);
        entry->setObjectName(QStringLiteral("Menu_Popup_IDCode_Service_LoggingOnly"));
        // Each entry goes just before the period entry, so the added entries keep the order of the
        // captions.
        service->insertAction(period, entry);
        // The index is captured by value: element k of m_loggingOnly passes k to LoggingOnly.
        connect(entry, &QAction::triggered, this, [this, index] { Menu_Popup_IDCode_Service_LoggingOnly_Click(index); });
        m_loggingOnly << entry;
    }
    m_loggingOnly.first()->setText(GetText(LoggingOnlyWithoutEnd));

    // The check marks are set after the rebuild because freshly created entries start unchecked.
    const IDCodeMenuCommands::ServiceMenuState state = IDCodeMenuCommands::OpenServiceMenu(Current());
    QAction* stateEntry = m_loggingOnly.last();
    stateEntry->setCheckable(true);
    stateEntry->setText(state.stateCaption);
    stateEntry->setEnabled(state.stateEnabled);
    stateEntry->setChecked(state.stateChecked);
    m_views.menus.Menu_Popup_IDCode_Service_InUse->setChecked(state.inUseChecked);
    m_loggingOnly.first()->setChecked(state.withoutEndChecked);
}

void IDCodePopupMenus::Menu_Popup_IDCode_Service_LoggingOnly_Click(int index)
{
    IDCodeMenuCommands::LoggingOnly(Current(), index);
}

void IDCodePopupMenus::Menu_Popup_IDCode_Service_Period_Click()
{
    IDCodeMenuCommands::ServicePeriod(Current(), PeriodDialog);
}
