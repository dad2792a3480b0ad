/*
 * Runs the settings editor window: a header with filters and commands, a parameter tree and a
 * description pane split by a draggable divider, and a row of value editors. All data lives in
 * m_model. A user action calls a model method, then ShowTree rebuilds the tree from the model's
 * ParameterTree and TreeView_Parameters_NodeClick refills the editors for the selected key.
 * Positions are kept in twips in m_places, laid out by SetupLayout, tracked for the divider by
 * SetupDivider and turned into pixels by Place. The constructor runs Form_Load before DesignPlaces
 * so captions are set before sizes are measured.
 */
#include "editors/Setup.h"

#include "editors/SettingLevels.h"
#include "editors/SettingSecrets.h"
#include "editors/ValueEditors.h"

#include "mainwindow/layout/FormPositions.h"

#include "core/calls/MainWindowCalls.h"
#include "core/templates/PagePrinter.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"
#include "platform/Ansi.h"
#include "platform/PathResolver.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Each tree item keeps its model key under this role, and every lookup between the tree and the
// model goes through it.
constexpr int KeyRole = Qt::UserRole;
// Text numbers passed to GetText for the questions and messages below.
constexpr qint32 SaveQuestion = 2420;
constexpr qint32 AllToDefaultQuestion = 2431;
constexpr qint32 MissingToDefaultQuestion = 2433;
constexpr qint32 ValuesSavedLater = 2432;
constexpr qint32 NotWritten = 5450;
constexpr qint32 NotRemoved = 5451;
constexpr qint32 RemoveEntryCaption = 5452;
constexpr qint32 ValuesRefused = 5459;
constexpr qint32 AllCategoriesText = 5460;

// Maps a node's image number to a standard style icon. Any number other than 1 to 3 gets the
// warning icon.
QIcon NodeIcon(const QWidget* widget, int image)
{
    switch (image) {
    case 1:
        return widget->style()->standardIcon(QStyle::SP_DialogApplyButton);
    case 2:
        return widget->style()->standardIcon(QStyle::SP_DialogResetButton);
    case 3:
        return widget->style()->standardIcon(QStyle::SP_DirIcon);
    default:
        return widget->style()->standardIcon(QStyle::SP_MessageBoxWarning);
    }
}

// Copies a model node's text, icon and bold mark onto a tree item. It is used when the whole tree
// is rebuilt and when one typed value changes a node.
void ShowNode(const QWidget* widget, QTreeWidgetItem* item, const ParameterNode& node)
{
    item->setText(0, node.text);
    item->setIcon(0, NodeIcon(widget, node.image));
    QFont font = item->font(0);
    font.setBold(node.bold);
    item->setFont(0, font);
}

}  // namespace

// The header is a plain child widget with no window layout above it. DesignPlaces sizes it from
// its own layout's size hint.
Setup::Setup(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("Setup");
    auto* header = new QWidget(this);
    Combo_IniFile = new QComboBox(header);
    Combo_Level = new QComboBox(header);
    Combo_Category = new QComboBox(header);
    Check_ShowDefaultOnly = new QCheckBox(header);
    Command_Expand = new QPushButton(GetText(2404), header);
    Command_Collapse = new QPushButton(GetText(2405), header);
    Command_Print = new QPushButton(GetText(2406), header);
    Command_DefaultAll = new QPushButton(header);
    Command_DefaultNonExist = new QPushButton(header);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(GetText(2408) + u':', header));
    filters->addWidget(Combo_IniFile);
    filters->addWidget(new QLabel(GetText(2407) + u':', header));
    filters->addWidget(Combo_Level);
    filters->addWidget(new QLabel(GetText(2417) + u':', header));
    filters->addWidget(Combo_Category);
    filters->addWidget(Check_ShowDefaultOnly);
    filters->addStretch();
    auto* commands = new QHBoxLayout;
    for (QPushButton* button : {Command_Expand, Command_Collapse, Command_Print, Command_DefaultAll, Command_DefaultNonExist})
        commands->addWidget(button);
    commands->addStretch();
    auto* rows = new QVBoxLayout(header);
    rows->addLayout(filters);
    rows->addLayout(commands);

    // Frame 0 holds the parameter tree and frame 1 the description. Both get their places later
    // from Form_Resize.
    for (int index = 0; index < 2; ++index) {
        Frame[index] = new QGroupBox(GetText(index == 0 ? 2409 : 2410), this);
        Frame[index]->setObjectName(QStringLiteral("Frame%1").arg(index));
    }
    TreeView_Parameters = new QTreeWidget(Frame[0]);
    TreeView_Parameters->setHeaderHidden(true);
    TreeView_Parameters->setContextMenuPolicy(Qt::CustomContextMenu);
    Text_Description = new QPlainTextEdit(Frame[1]);
    Text_Description->setReadOnly(true);

    // The value box starts hidden. It is shown only while a parameter is selected and its editor
    // kind uses it.
    Text_Text = new QLineEdit(this);
    Text_Text->hide();
    Command_Save = new QPushButton(this);
    Command_SetOldValue = new QPushButton(this);
    Command_Default = new QPushButton(this);
    Editors = new ValueEditors(this, Text_Text);
    Menu_Section = new QMenu(this);
    QAction* add = Menu_Section->addAction(GetText(2423));
    QAction* remove = Menu_Section->addAction(GetText(RemoveEntryCaption));
    remove->setObjectName("Menu_Section_Remove");
    add->setObjectName("Menu_Section_Add");

    // Returns nullopt when the dialog is cancelled, which makes Menu_Section_Add_Click stop
    // without changes.
    InputBox = [this](const QString& prompt, const QString& title, const QString& proposal) -> std::optional<QString> {
        bool ok = false;
        const QString answer = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, proposal, &ok);
        return ok ? std::optional<QString>(answer) : std::nullopt;
    };

    // activated is emitted only on a user's choice, not on setCurrentIndex. So the combo's own
    // index changes here do not run the handlers.
    connect(Combo_IniFile, &QComboBox::activated, this, [this] { Combo_IniFile_Click(); });
    connect(Combo_Level, &QComboBox::activated, this, [this] { FilterParameterTree(); });
    connect(Combo_Category, &QComboBox::activated, this, [this] { FilterParameterTree(); });
    connect(Check_ShowDefaultOnly, &QCheckBox::clicked, this, [this] { FilterParameterTree(); });
    connect(TreeView_Parameters, &QTreeWidget::currentItemChanged, this, [this] { TreeView_Parameters_NodeClick(); });
    // The menu opens only on list nodes. The key is kept in m_sectionNodeKey because the chosen
    // action runs after the popup has closed.
    connect(TreeView_Parameters, &QTreeWidget::customContextMenuRequested, this, [this, remove](const QPoint& at) {
        const QTreeWidgetItem* item = TreeView_Parameters->itemAt(at);
        if (item == nullptr || !m_model.IsListNode(item->data(0, KeyRole).toString()))
            return;
        m_sectionNodeKey = item->data(0, KeyRole).toString();
        // Only an entry can be removed; its list folder offers adding alone.
        remove->setVisible(SetupModel::IsParameterKey(m_sectionNodeKey));
        Menu_Section->popup(TreeView_Parameters->viewport()->mapToGlobal(at));
    });
    connect(add, &QAction::triggered, this, [this] { Menu_Section_Add_Click(); });
    connect(remove, &QAction::triggered, this, [this] { Menu_Section_Remove_Click(); });
    // Editor choices and typing in the value box both end in Text_Text_Change. textEdited is not
    // emitted by setText, so loading a value into the box does not count as typing.
    Editors->SetValue = [this](const QString& value) { Text_Text_Change(value); };
    connect(Text_Text, &QLineEdit::textEdited, this, [this](const QString& text) { Text_Text_Change(text); });
    connect(Command_Expand, &QPushButton::clicked, this, [this] { Command_Expand_Click(); });
    connect(Command_Collapse, &QPushButton::clicked, this, [this] { Command_Collapse_Click(); });
    connect(Command_Print, &QPushButton::clicked, this, [this] { Command_Print_Click(); });
    connect(Command_Save, &QPushButton::clicked, this, [this] { Command_Save_Click(); });
    connect(Command_SetOldValue, &QPushButton::clicked, this, [this] { Command_SetOldValue_Click(); });
    connect(Command_Default, &QPushButton::clicked, this, [this] { Command_Default_Click(); });
    connect(Command_DefaultAll, &QPushButton::clicked, this, [this] { Command_DefaultAll_Click(); });
    connect(Command_DefaultNonExist, &QPushButton::clicked, this, [this] { Command_DefaultNonExist_Click(); });

    // The divider is found by moving the mouse over it without a button held.
    setMouseTracking(true);
    // Child widgets take mouse moves for themselves. Each watched one passes them through
    // eventFilter, so the divider can be found and dragged over them.
    for (QWidget* watched : std::initializer_list<QWidget*>{Frame[0], Frame[1], TreeView_Parameters->viewport(),
                                                            Text_Description->viewport()}) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }
    Form_Load();
    DesignPlaces(header);
}

void Setup::DesignPlaces(QWidget* header)
{
    // k and ky turn pixels into twips. Every value in m_places is in twips.
    const double k = FormPositions::TwipsPerPixel(*this);
    const double ky = FormPositions::TwipsPerPixelY(*this);
    header->setGeometry(QRect(QPoint(0, 0), header->sizeHint()));
    const auto wide = [k](const QWidget* widget, double least) { return std::max(least, widget->sizeHint().width() * k); };
    const auto high = [ky](const QWidget* widget) { return widget->sizeHint().height() * ky; };

    SetupLayout::Controls& c = m_places;
    const double h = high(Command_Default);
    // The three value buttons share one width of at least 1200 twips. Save is given the same left
    // edge as Default.
    const double buttonWidth = std::max({wide(Command_Default, 1200), wide(Command_SetOldValue, 1200), wide(Command_Save, 1200)});
    c.defaultButton = {100, 0, buttonWidth, h};
    c.setOldValue = {c.defaultButton.left + buttonWidth + 60, 0, buttonWidth, h};
    c.save = {100, 0, buttonWidth, h};
    c.label = {c.setOldValue.left + buttonWidth + 150, 0, wide(Editors->Label_Setting, 600), high(Editors->Label_Setting)};
    const double valueLeft = c.label.left + c.label.width + 60;
    c.combo = {valueLeft, 0, 4800, high(Editors->Combo_Setting)};
    c.text = {valueLeft, 0, 4800, high(Text_Text)};
    const double chooserWidth = std::max({wide(Editors->Command_Browse, 450), wide(Editors->Command_Folder, 450),
                                          wide(Editors->Command_SelectInsertion, 450)});
    // The browse, folder and insertion buttons share one place, flush with the right end of the
    // 4800-twip value field.
    c.browse = {valueLeft + c.combo.width - chooserWidth, 0, chooserWidth, h};
    c.folder = c.browse;
    c.selectInsertion = c.browse;
    // The first colour button changes its caption with the kind of colour setting.
    double captionWidth = 0;
    for (const qint32 text : {2412, 2413, 2425, 2426})
        captionWidth = std::max(captionWidth, QFontMetrics(font()).horizontalAdvance(GetText(text)) * k + 300);
    // Each colour button and its picture run left to right from the value column, 60 twips apart
    // within a pair and 150 twips between pairs.
    double x = valueLeft;
    for (int index = 0; index < 2; ++index) {
        c.colour[index] = {x, 0, std::max(wide(Editors->Command_Color[index], 1500), captionWidth), h};
        c.picture[index] = {x + c.colour[index].width + 60, 0, 600, h};
        x = c.picture[index].left + c.picture[index].width + 150;
    }

    // The frames start 50 twips below the header. Their sizes are left at 0 for
    // SetupLayout::Form_Resize to fill.
    const double frameTop = header->height() * ky + 50;
    c.frame[0] = {100, frameTop, 0, 0};
    c.frame[1] = c.frame[0];
    // Inside the frames, below their captions.
    const double inset = QFontMetrics(Frame[0]->font()).height() * ky + 120;
    c.tree = {120, inset, 0, 0};
    c.description = c.tree;

    // The width is the largest of 12000 twips, the value row plus 300 and the header plus 200. The
    // height is 8400 twips. Example: at 15 twips per pixel, 12000 twips give 800 pixels.
    const double rowWidth = std::max(c.combo.left + c.combo.width, x) + 300;
    resize(int(std::lround(std::max({12000.0, rowWidth, header->width() * k + 200}) / k)), int(std::lround(8400 / ky)));
    // The divider starts in the middle at every opening.
    m_divider.SetDividerPosition(width() * k / 2);
    Form_Resize();
}

void Setup::Form_Load()
{
    setWindowTitle(GetText(2400));
    Check_ShowDefaultOnly->setText(GetText(2418));
    Command_SetOldValue->setText(GetText(2414));
    Command_Default->setText(GetText(2415));
    Command_Save->setText(GetText(2416));
    Command_DefaultAll->setText(GetText(2419));
    Command_DefaultNonExist->setText(GetText(2430));
    Editors->Command_Color[0]->setText(GetText(2412));

    m_model.Open(State().DataFolder);
    // Read once per opening; without the file, format texts offer no fields.
    QFile format(PathResolver::Resolve(State().DataFolder + "Settings/Templates/Format_" + m_model.Language() + ".fmt"));
    if (format.open(QIODevice::ReadOnly))
        m_FormatText = Ansi::Decode(format.readAll());
    // Combo_IniFile_Click maps the model's selected file back to a combo index through this same
    // list order.
    Combo_IniFile->addItems(m_model.IniFiles());
    for (qint16 level = 0; level < SettingLevels::LevelCount; ++level)
        Combo_Level->addItem(GetText(SettingLevels::FirstLevelText + level));
    // The first choice, category 0, shows every category.
    Combo_Category->addItem(GetText(AllCategoriesText), 0);
    // Each item carries its category number as data, which FilterParameterTree passes to the
    // model.
    for (const auto& [number, name] : m_model.Categories())
        Combo_Category->addItem(name, number);
    Combo_Level->setCurrentIndex(0);
    Combo_IniFile->setCurrentIndex(0);
    // With no settings files, no file is chosen, so the tree stays empty and filtering stays off.
    if (Combo_IniFile->count() > 0)
        Combo_IniFile_Click();
    ShowButtons();
}

void Setup::Combo_IniFile_Click()
{
    const QString file = Combo_IniFile->currentText();
    // When the model reports no build is needed for this file, nothing is done and pending edits
    // stay as they are.
    if (!m_model.NeedsBuild(file))
        return;
    // With unsaved changes, answering No drops them along with the switch. Answering Yes saves
    // first, and a refused or failed save keeps the old file.
    if (m_model.SaveEnabled() && AskYesNo(SaveQuestion) && !Command_Save_Click()) {
        // The changes stay with their file until they can be saved or are given up.
        const QSignalBlocker blocker(Combo_IniFile);
        Combo_IniFile->setCurrentIndex(int(m_model.IniFiles().indexOf(m_model.SelectedIniFile())));
        return;
    }
    m_model.ChooseIniFile(file);
    FilterParameterTree();
}

void Setup::FilterParameterTree()
{
    // Until a file is chosen there is no template, so there is nothing to filter.
    if (m_model.IniFileTemplate().isEmpty())
        return;
    // A level index of -1, with nothing chosen, is raised to level 0.
    m_model.FilterParameterTree(qint16(std::max(Combo_Level->currentIndex(), 0)),
                                qint16(Combo_Category->currentData().toInt()), Check_ShowDefaultOnly->isChecked());
    ShowTree();
}

// Rebuilds every item from the model. Expanded nodes and the selection are restored by key,
// because the old items are thrown away.
void Setup::ShowTree()
{
    QSet<QString> expanded;
    const QString selected = SelectedKey();
    for (QTreeWidgetItemIterator it(TreeView_Parameters); *it; ++it) {
        if ((*it)->isExpanded())
            expanded.insert((*it)->data(0, KeyRole).toString());
    }
    // Blocked so that clearing and refilling do not emit currentItemChanged and reload the editors
    // for items in passing.
    const QSignalBlocker blocker(TreeView_Parameters);
    TreeView_Parameters->clear();
    const ParameterTree& tree = m_model.TreeView_Parameters();
    QHash<QString, QTreeWidgetItem*> items;
    for (const QString& key : tree.Keys()) {
        const ParameterNode& node = *tree.Find(key);
        // QHash::value gives nullptr for a key with no item yet, so such a node is placed at the
        // top level.
        QTreeWidgetItem* parent = items.value(tree.ParentOf(key));
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView_Parameters);
        ShowNode(this, item, node);
        item->setData(0, KeyRole, key);
        items.insert(key, item);
    }
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        it.value()->setExpanded(expanded.contains(it.key()));
    // This selection happens under the blocker and does not refresh the editors. Callers that
    // changed values call TreeView_Parameters_NodeClick afterwards, as ShowAfter does.
    if (QTreeWidgetItem* item = items.value(selected))
        TreeView_Parameters->setCurrentItem(item);
    ShowButtons();
}

void Setup::ShowButtons()
{
    Command_Save->setEnabled(m_model.SaveEnabled());
    Command_Default->setEnabled(m_model.DefaultEnabled());
    Command_SetOldValue->setEnabled(m_model.SetOldValueEnabled());
}

QString Setup::SelectedKey() const
{
    const QTreeWidgetItem* item = TreeView_Parameters->currentItem();
    return item != nullptr ? item->data(0, KeyRole).toString() : QString();
}

void Setup::SelectNode(const QString& key)
{
    for (QTreeWidgetItemIterator it(TreeView_Parameters); *it; ++it) {
        if ((*it)->data(0, KeyRole).toString() == key)
            TreeView_Parameters->setCurrentItem(*it);
    }
}

void Setup::TreeView_Parameters_NodeClick()
{
    const QString key = SelectedKey();
    const qsizetype i = m_model.ParameterIndex(key);
    // Marks changes made while the editors are being filled, so Text_Text_Change passes them on as
    // loading rather than typing.
    m_LoadingEditor = true;
    m_model.DisableValueButtons();
    // A negative index means a folder or no selection. The value box is then hidden and
    // ShowEditors hides all editors.
    Text_Text->setVisible(i >= 0);
    if (i >= 0) {
        // A parameter key holds the section in field 1 and the setting name in field 2, separated
        // by "|".
        const QString section = GetField(key, 1, "|");
        const QString name = GetField(key, 2, "|");
        // A password is typed unseen.
        const bool secret = SettingSecrets::IsSecret(m_model.IniFileTemplate(), section, name);
        Text_Text->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
        Text_Text->setText(m_model.ParameterValue(i));
        m_model.TypeValue(key, m_model.ParameterValue(i), true);
    }
    ShowEditors(key, i);
    // Laid out again because the set of visible editors decides the value row's layout.
    Form_Resize();
    // A folder's key names no template section, so it has no description.
    Text_Description->setPlainText(key.isEmpty() ? QString() : m_model.TemplateValueOf(key, "Description"));
    m_LoadingEditor = false;
    ShowButtons();
}

void Setup::ShowEditors(const QString& key, qsizetype i)
{
    if (i < 0) {
        Editors->HideAll();
        return;
    }
    // The template's Select value has the form "KIND=argument", which picks the editor and what it
    // offers.
    const QString select = m_model.TemplateValueOf(key, "Select");
    ValueEditors::Setting setting;
    setting.kind = SettingTemplate::SelectKind(select);
    setting.argument = GetField(select, 1, "=");
    setting.value = m_model.ParameterValue(i);
    setting.nodeText = TreeView_Parameters->currentItem()->text(0);
    // A choice's explanation is this key's template value named "Combo_" followed by the choice.
    setting.explanation = [this, key](const QString& value) { return m_model.TemplateValueOf(key, "Combo_" + value); };
    Editors->Show(setting, m_FormatText);
    // The value box edits every kind but the pure choosers, so no value is left without an editor.
    const bool chooserOnly = setting.kind == u"COMBO" || setting.kind == u"COLOR1" || setting.kind == u"COLOR2";
    Text_Text->setVisible(!chooserOnly);
    // A text value opens with the cursor at its end.
    if (setting.kind == u"TEXT")
        Text_Text->setCursorPosition(int(Text_Text->text().size()));
}

void Setup::Text_Text_Change(const QString& text)
{
    const QString key = SelectedKey();
    // Ignored when a folder or nothing is selected.
    if (!SetupModel::IsParameterKey(key))
        return;
    m_model.TypeValue(key, text, m_LoadingEditor);
    if (QTreeWidgetItem* item = TreeView_Parameters->currentItem())
        ShowNode(this, item, *m_model.TreeView_Parameters().Find(key));
    ShowButtons();
}

bool Setup::AskYesNo(qint32 questionText)
{
    // Every question except the save question adds the ValuesSavedLater note as a second
    // paragraph. DefaultButton2 makes No the default answer.
    const QString text = GetText(questionText) + (questionText == SaveQuestion ? QString() : "\r\n\r\n" + GetText(ValuesSavedLater));
    return MainWindow().ShowMessage(text, MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2) == MsgBox::Yes;
}

bool Setup::Command_Save_Click()
{
    const SetupModel::SaveResult result = m_model.Save();
    // Rebuilt whatever the outcome, so the node marks show what the model now holds.
    ShowTree();
    // Refused values are reported on their own, and the save counts as failed.
    if (!result.refused.isEmpty()) {
        MainWindow().ShowMessage(GetText(ValuesRefused) + "\r\n" + result.refused.join("\r\n"),
                                 MsgBox::OkOnly | MsgBox::Exclamation);
        return false;
    }
    // No value in the message: a password may be among them.
    if (!result.failed.isEmpty())
        MainWindow().ShowMessage(GetText(NotWritten) + "\r\n" + m_model.IniFilePath() + "\r\n" +
                                     result.failed.join(", "),
                                 MsgBox::OkOnly | MsgBox::Critical);
    // True only when nothing was refused and nothing failed to write. Combo_IniFile_Click allows a
    // file switch only then.
    return result.failed.isEmpty();
}

void Setup::Command_SetOldValue_Click()
{
    ShowAfter([this] { m_model.SetOldValue(SelectedKey()); });
}

void Setup::Command_Default_Click()
{
    ShowAfter([this] { m_model.SetDefault(SelectedKey()); });
}

void Setup::Command_DefaultAll_Click()
{
    if (AskYesNo(AllToDefaultQuestion))
        ShowAfter([this] { m_model.DefaultAll(); });
}

void Setup::Command_DefaultNonExist_Click()
{
    if (AskYesNo(MissingToDefaultQuestion))
        ShowAfter([this] { m_model.DefaultNonExist(); });
}

// Runs a model change, rebuilds the tree, then reloads the editors. The reload is needed because
// ShowTree selects under a signal blocker.
void Setup::ShowAfter(const std::function<void()>& command)
{
    command();
    ShowTree();
    TreeView_Parameters_NodeClick();
}

void Setup::Menu_Section_Add_Click()
{
    // m_sectionNodeKey is the list node whose menu was opened.
    const SetupModel::EntryQuestion question = m_model.AddEntryQuestion(m_sectionNodeKey);
    const std::optional<QString> answer = InputBox(question.prompt, GetText(question.titleText), question.proposal);
    // A cancelled dialog or an entry the model does not add leaves the tree untouched.
    if (!answer || !m_model.AddListEntry(m_sectionNodeKey, *answer))
        return;
    ShowTree();
    // The new entry is the node added last.
    SelectNode(m_model.TreeView_Parameters().Keys().last());
    if (QTreeWidgetItem* item = TreeView_Parameters->currentItem())
        TreeView_Parameters->scrollToItem(item);
}

void Setup::Menu_Section_Remove_Click()
{
    // The key is checked again here, although the menu already hides this action for a list
    // folder.
    if (!SetupModel::IsParameterKey(m_sectionNodeKey))
        return;
    if (!m_model.RemoveListEntry(m_sectionNodeKey)) {
        MainWindow().ShowMessage(GetText(NotRemoved) + "\r\n" + m_model.IniFilePath(), MsgBox::OkOnly | MsgBox::Critical);
        return;
    }
    // Cleared so that no later menu action acts on the removed entry.
    m_sectionNodeKey.clear();
    ShowTree();
}

void Setup::ExpandAll(bool expanded)
{
    // Painting is paused so that a large tree expands or collapses in a single repaint.
    TreeView_Parameters->setUpdatesEnabled(false);
    for (QTreeWidgetItemIterator it(TreeView_Parameters); *it; ++it)
        (*it)->setExpanded(expanded);
    TreeView_Parameters->setUpdatesEnabled(true);
}

void Setup::Command_Expand_Click()
{
    ExpandAll(true);
}

void Setup::Command_Collapse_Click()
{
    ExpandAll(false);
}

void Setup::Command_Print_Click()
{
    // Maps keys to items, so the model's order can be walked while expansion is read from the
    // screen.
    QHash<QString, const QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(TreeView_Parameters); *it; ++it)
        items.insert((*it)->data(0, KeyRole).toString(), *it);
    PagePrinter& printer = PagePrinter::Shared();
    printer.SetFontName("Courier New");
    printer.SetFontSize(12);
    // In the order the nodes were added, which after filtering differs from the screen's.
    for (const QString& key : m_model.TreeView_Parameters().Keys()) {
        const QTreeWidgetItem* item = items.value(key);
        if (item == nullptr)
            continue;
        const QTreeWidgetItem* parent = item->parent();
        // A node is printed when it or its parent is expanded. A collapsed top-level node is
        // skipped.
        if (!(item->isExpanded() || (parent != nullptr && parent->isExpanded())))
            continue;
        int depth = 0;
        for (const QTreeWidgetItem* up = parent; up != nullptr; up = up->parent())
            ++depth;
        // Nodes with children print in bold.
        printer.SetFontBold(item->childCount() > 0);
        // The indent is 15 spaces plus 8 per level. Example: a node two levels down starts after
        // 31 spaces.
        printer.Print(QString(15 + 8 * depth, u' ') + item->text(0) + "\r\n");
    }
    printer.SetFontBold(false);
    printer.EndDoc();
}

// Turns a twips rectangle into pixels, rounding each value on its own. Example: left 1500 twips at
// k = 15 gives x = 100.
void Setup::Place(QWidget* widget, const SetupLayout::Rect& rect) const
{
    const double k = FormPositions::TwipsPerPixel(*this);
    const double ky = FormPositions::TwipsPerPixelY(*this);
    widget->setGeometry(int(std::lround(rect.left / k)), int(std::lround(rect.top / ky)), int(std::lround(rect.width / k)),
                        int(std::lround(rect.height / ky)));
}

void Setup::Form_Resize()
{
    const double k = FormPositions::TwipsPerPixel(*this);
    const double ky = FormPositions::TwipsPerPixelY(*this);
    // Tells SetupLayout whether the value box and any chooser button are showing. Hidden widgets
    // are still placed below.
    const SetupLayout::Shown shown{!Text_Text->isHidden(), !Editors->Command_Browse->isHidden() ||
                                                               !Editors->Command_Folder->isHidden() ||
                                                               !Editors->Command_SelectInsertion->isHidden()};
    // Recomputes m_places for the current window size and divider position, then each widget is
    // placed from it.
    SetupLayout::Form_Resize(m_places, width() * k, height() * ky, m_divider.DividerPosition(), shown);
    const SetupLayout::Controls& c = m_places;
    Place(Frame[0], c.frame[0]);
    Place(Frame[1], c.frame[1]);
    Place(TreeView_Parameters, c.tree);
    Place(Text_Description, c.description);
    Place(Command_Save, c.save);
    Place(Command_Default, c.defaultButton);
    Place(Command_SetOldValue, c.setOldValue);
    for (int index = 0; index < 2; ++index) {
        Place(Editors->Command_Color[index], c.colour[index]);
        Place(Editors->Picture_Color[index], c.picture[index]);
    }
    Place(Text_Text, c.text);
    Place(Editors->Command_Browse, c.browse);
    Place(Editors->Command_Folder, c.folder);
    Place(Editors->Command_SelectInsertion, c.selectInsertion);
    Place(Editors->Combo_Setting, c.combo);
    Place(Editors->Label_Setting, c.label);
}

void Setup::resizeEvent(QResizeEvent* /*event*/)
{
    Form_Resize();
}

void Setup::paintEvent(QPaintEvent* /*event*/)
{
    const double k = FormPositions::TwipsPerPixel(*this);
    const double ky = FormPositions::TwipsPerPixelY(*this);
    // The divider runs from the top to the bottom of the left frame.
    const int top = int(std::lround(m_places.frame[0].top / ky));
    const int bottom = int(std::lround((m_places.frame[0].top + m_places.frame[0].height) / ky));
    QPainter painter(this);
    const QColor darkGrey(128, 128, 128);
    const QColor lightGrey(192, 192, 192);
    // A divider is three one-pixel vertical lines starting at the position's pixel column.
    const auto divider = [&](double position, const QColor& outer, const QColor& middle) {
        const int x = int(std::lround(position / k));
        painter.setPen(outer);
        painter.drawLine(x, top, x, bottom);
        painter.setPen(middle);
        painter.drawLine(x + 1, top, x + 1, bottom);
        painter.setPen(outer);
        painter.drawLine(x + 2, top, x + 2, bottom);
    };
    if (m_dragMark) {
        // While the divider is dragged, a pale mark stands where it was and a line tops the window.
        divider(*m_dragMark, lightGrey, lightGrey);
        painter.setPen(darkGrey);
        painter.drawLine(0, 0, width(), 0);
        return;
    }
    // At rest the divider shows dark outer lines around a white middle.
    divider(m_divider.DividerPosition(), darkGrey, QColor(255, 255, 255));
}

// Every mouse route ends here with a point in window pixels. It is turned into twips for
// SetupDivider.
void Setup::DragSplitter(Qt::MouseButtons buttons, const QPoint& at)
{
    const double k = FormPositions::TwipsPerPixel(*this);
    const double ky = FormPositions::TwipsPerPixelY(*this);
    const SetupDivider::Area area{width() * k, m_places.frame[0].top, m_places.frame[0].height, k};
    const SetupDivider::Step step = m_divider.DragSplitter(int(buttons.toInt()), at.x() * k, at.y() * ky, area);
    if (m_divider.MousePointer() == SetupDivider::Pointer::Sizing)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
    // Each drag step keeps the previous position for the pale mark, lays the window out again and
    // repaints it.
    if (step.moved) {
        m_dragMark = step.previous;
        Form_Resize();
        update();
    }
    // Releasing the button clears the mark and repaints the divider at rest.
    if (step.released) {
        m_dragMark.reset();
        update();
    }
}

void Setup::mouseMoveEvent(QMouseEvent* event)
{
    DragSplitter(event->buttons(), event->position().toPoint());
}

void Setup::mouseReleaseEvent(QMouseEvent* event)
{
    DragSplitter(event->buttons(), event->position().toPoint());
}

bool Setup::eventFilter(QObject* watched, QEvent* event)
{
    // Measured in the window, so the divider is found at the same place from every control.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (auto* widget = qobject_cast<QWidget*>(watched))
            DragSplitter(mouse->buttons(), widget->mapTo(this, mouse->position().toPoint()));
    }
    // The event still reaches the watched widget, so the tree and description keep their own mouse
    // handling.
    return QWidget::eventFilter(watched, event);
}
