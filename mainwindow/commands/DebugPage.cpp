/*
 * Builds the debug tab: the view list, eight hidden source boxes and one row of commands, and
 * wires each control either to the debug view model or to the page's DebugConsole. Keys typed in
 * the message box reach the console through the event filter, together with the controls' current
 * state. When the console reports a history change, the combo's list is filled again. The
 * housekeeping timer drives Tick, which unticks the ignore-response box when the console asks for
 * it.
 */
#include "mainwindow/commands/DebugPage.h"

#include "core/log/DebugViewModel.h"
#include "mainwindow/lists/NewListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

DebugPage::DebugPage()
{
    // The list shows the shared debug view model.
    List_Debug = NewListView("List_Debug", &DebugView(), this);
    List_Debug->setSelectionMode(QAbstractItemView::SingleSelection);
    List_Debug->header()->hide();
    // The style hint lets Qt fall back to a fixed-pitch font where no font named Monospace exists.
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    List_Debug->setFont(fixed);

    auto* sources = new QHBoxLayout;
    // Eight boxes are made up front and stay hidden until AddSource gives one a caption and shows
    // it; box k ticks or unticks source k of the view.
    for (int index = 0; index < SourceBoxes; ++index) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("Check_Debug_Port_%1").arg(index));
        box->setVisible(false);
        connect(box, &QCheckBox::toggled, this, [index](bool on) { DebugView().SetSourceChecked(index, on); });
        Check_Debug_Port[size_t(index)] = box;
        sources->addWidget(box);
    }
    auto newCheck = [this](const char* name) {
        auto* box = new QCheckBox(this);
        box->setObjectName(name);
        return box;
    };
    Check_Debug_HexCode = newCheck("Check_Debug_HexCode");
    connect(Check_Debug_HexCode, &QCheckBox::toggled, this, [](bool on) { DebugView().SetHexCode(on); });
    Check_Debug_ShowLastRow = newCheck("Check_Debug_ShowLastRow");
    connect(Check_Debug_ShowLastRow, &QCheckBox::toggled, this, [](bool on) { DebugView().SetShowLastRow(on); });
    Check_Debug_IgnoreResponse = newCheck("Check_Debug_IgnoreResponse");
    // Only the operator's clicks are passed on, with the tick read back from the box after the
    // click.
    connect(Check_Debug_IgnoreResponse, &QCheckBox::clicked, this,
            [this] { m_console.IgnoreResponseClicked(Check_Debug_IgnoreResponse->isChecked()); });
    auto newButton = [this](const char* name) {
        auto* button = new QPushButton(this);
        button->setObjectName(name);
        return button;
    };
    Command_Debug_Clear = newButton("Command_Debug_Clear");
    // Clear and Save ask the operator first, so they run through WithWindowDisabled.
    connect(Command_Debug_Clear, &QPushButton::clicked, this, [this] { WithWindowDisabled(&DebugConsole::Clear); });
    Command_Debug_Save = newButton("Command_Debug_Save");
    connect(Command_Debug_Save, &QPushButton::clicked, this, [this] { WithWindowDisabled(&DebugConsole::Save); });
    Command_Debug_Send = newButton("Command_Debug_Send");
    Command_Debug_Send->setText(">");
    // Sends whatever the controls hold at the moment of the click; the console's result is not
    // used here.
    connect(Command_Debug_Send, &QPushButton::clicked, this, [this] { m_console.Send(Controls()); });
    Combo_Debug_Ports = new QComboBox(this);
    Combo_Debug_Ports->setObjectName("Combo_Debug_Ports");
    connect(Combo_Debug_Ports, &QComboBox::currentTextChanged, this, [this] { m_console.PortChanged(); });
    Combo_Debug_Message = new QComboBox(this);
    Combo_Debug_Message->setObjectName("Combo_Debug_Message");
    Combo_Debug_Message->setEditable(true);
    // The history is the console's: Enter must not add to the list by itself.
    Combo_Debug_Message->setInsertPolicy(QComboBox::NoInsert);
    // The filter on the line edit sees Enter before the combo box does.
    Combo_Debug_Message->lineEdit()->installEventFilter(this);

    sources->addStretch();
    // One row under the source boxes, each control as wide as designed (twips).
    auto* commands = new QHBoxLayout;
    const std::pair<QWidget*, int> row[] = {{Command_Debug_Clear, 1395}, {Command_Debug_Save, 1395},
                                            {Check_Debug_HexCode, 1995}, {Check_Debug_ShowLastRow, 2235},
                                            {Combo_Debug_Ports, 2595},  {Combo_Debug_Message, 2595},
                                            {Command_Debug_Send, 675},  {Check_Debug_IgnoreResponse, 1875}};
    for (const auto& [control, twips] : row) {
        // Twips become pixels at 15 per pixel: 1395 twips give a minimum width of 93 pixels.
        control->setMinimumWidth(twips / 15);
        commands->addWidget(control);
    }
    commands->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(List_Debug, 1);
    layout->addLayout(sources);
    layout->addLayout(commands);
}

bool DebugPage::AddSource(const QString& caption, bool checked)
{
    QList<DebugViewModel::Source> sources = DebugView().Sources();
    // A ninth source is refused, since only eight boxes exist.
    if (sources.size() >= SourceBoxes)
        return false;
    QStringList captions;
    for (const DebugViewModel::Source& source : sources)
        captions << source.caption;
    captions << caption;
    // The view gets the whole caption list anew, and then the ticks of the earlier sources are set
    // again from the copy taken before.
    DebugView().SetSources(captions);
    for (int index = 0; index < sources.size(); ++index)
        DebugView().SetSourceChecked(index, sources[index].checked);
    // The new source's box is the one at its index, which is the old source count; its tick
    // reaches the view through the toggled connection.
    QCheckBox* box = Check_Debug_Port[size_t(captions.size() - 1)];
    box->setText(caption);
    box->setVisible(true);
    box->setChecked(checked);
    return true;
}

QList<std::pair<QString, bool>> DebugPage::SourceChoices() const
{
    QList<std::pair<QString, bool>> choices;
    for (const QCheckBox* box : Check_Debug_Port) {
        // Boxes without a caption were never given a source and are skipped.
        if (!box->text().isEmpty())
            choices.append({box->text(), box->isChecked()});
    }
    return choices;
}

QString DebugPage::SourceKey(const QString& caption)
{
    return QStringLiteral("Settings/Check_Debug_Port_") + caption;
}

void DebugPage::AddPortItem(const QString& item)
{
    Combo_Debug_Ports->addItem(item);
}

bool DebugPage::IgnoreResponse() const
{
    return Check_Debug_IgnoreResponse->isChecked() && Check_Debug_IgnoreResponse->isVisible();
}

QString DebugPage::MessageText() const
{
    return Combo_Debug_Message->currentText();
}

QString DebugPage::PortText() const
{
    return Combo_Debug_Ports->currentText();
}

bool DebugPage::Tick(int intervalMs)
{
    const DebugConsole::TickResult debug = m_console.Tick(intervalMs);
    if (debug.untickIgnoreResponse)
        Check_Debug_IgnoreResponse->setChecked(false);
    return debug.recalcVisibility;
}

DebugConsole::Controls DebugPage::Controls() const
{
    return {Combo_Debug_Ports->currentText(), Combo_Debug_Message->currentText(),
            Check_Debug_IgnoreResponse->isChecked()};
}

void DebugPage::ShowHistory()
{
    const QString message = Combo_Debug_Message->currentText();
    // clear() also empties the edit text, so the typed message is saved first and put back after
    // the history is loaded, newest first.
    Combo_Debug_Message->clear();
    Combo_Debug_Message->addItems(m_console.History());
    Combo_Debug_Message->setEditText(message);
}

void DebugPage::WithWindowDisabled(bool (DebugConsole::*command)())
{
    // The command's result is discarded; the window is enabled again whatever it returned.
    window()->setEnabled(false);
    (m_console.*command)();
    window()->setEnabled(true);
}

bool DebugPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Combo_Debug_Message->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Both Return and keypad Enter become the console's key code 13; every other key is passed
        // on as Qt's own code.
        if (m_console.MessageKeyDown(enter ? DebugConsole::EnterKey : key, Controls()))
            ShowHistory();
        // Enter is swallowed so the combo box does not act on it; other keys go on to the line
        // edit.
        return enter;
    }
    return QWidget::eventFilter(watched, event);
}
