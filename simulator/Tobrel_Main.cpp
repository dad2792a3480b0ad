/*
 * Builds the simulator's main window and ties its controls to the Simulator object. The
 * constructor lays out the controls, Form_Load starts the link and fills the controls from the
 * settings file, and Form_Unload writes them back and stops the simulator. A send reads the
 * controls through Fields into a TelegramFields. A mode change rebuilds the mode fields from a
 * ModeSwitch layout, and two timers drive streaming and the once-a-second refresh. Check boxes are
 * exchanged as 0, 1 or 2, the values the file holds, and the window position goes to per-user
 * settings under a section for each listening port.
 */
#include "Tobrel_Main.h"

#include "CallerIdentity.h"
#include "CodeLists.h"
#include "ModeSwitch.h"
#include "RememberedList.h"
#include "SimulatorMode.h"

#include "platform/Clock.h"
#include "platform/CommPort.h"
#include "platform/DateFormat.h"
#include "platform/Wait.h"
#include "platform/WindowPosition.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Used as the refresh timer's interval. The timer's own interval is then handed to RefreshTick, so
// the test byte clock counts in the same milliseconds.
constexpr int RefreshIntervalMs = 1000;
// The controls' column: the traffic list has the inner width less this.
constexpr int ControlColumnTwips = 4000;
const QString WindowName = QStringLiteral("Tobrel_Main");

// Each listening port's copy of the simulator keeps its own window position.
QString PositionSection(const QString& portText)
{
    // In serial mode the port text is empty, so the section is just "Settings_".
    return QStringLiteral("Settings_") + portText;
}

template <typename Widget>
Widget* Named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QCheckBox* CheckBox(const char* name, const QString& caption)
{
    return Named(new QCheckBox(caption), QLatin1String(name));
}

QStringList Entries(const QComboBox* box)
{
    // The list's items in order; the text being typed in the edit field is not among them unless
    // it was added.
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries.append(box->itemText(i));
    return entries;
}

// The per-user settings of the program, named after the executable.
QSettings UserSettings()
{
    // Organisation and application are both the executable's base name, so a renamed executable
    // keeps positions of its own.
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, name, name);
}

}  // namespace

Tobrel_Main::Tobrel_Main(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent),
      m_programFolder(programFolder.endsWith(u'/') ? programFolder : programFolder + u'/'),
      m_settings(m_programFolder)
{
    connect(&m_sim, &Simulator::WarningRaised, this, &Tobrel_Main::Warn);
    // The simulator turns the whole window's input off and on with this.
    connect(&m_sim, &Simulator::InputEnabledChanged, this, &QWidget::setEnabled);
    setObjectName(WindowName);
    setWindowTitle(QStringLiteral("Tobrel"));
    BuildWindow();
}

Tobrel_Main::~Tobrel_Main() = default;

void Tobrel_Main::BuildWindow()
{
    auto* central = new QWidget;
    auto* columns = new QHBoxLayout(central);
    auto* controls = new QWidget;
    // The control column's minimum width is 4000 twips, converted at the window's horizontal DPI.
    controls->setMinimumWidth(WindowPosition::TwipsToPixels(ControlColumnTwips, logicalDpiX()));
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);

    // Frame 0: the link and display options.
    Frame[0] = Named(new QGroupBox(QStringLiteral("&COM-stuff")), QStringLiteral("Frame_0"));
    auto* comGrid = new QGridLayout(Frame[0]);
    Check_SendDoublePackets = CheckBox("Check_SendDoublePackets", QStringLiteral("Send 2 packets"));
    Check_Delay = CheckBox("Check_Delay", QStringLiteral("100 ms byte delay"));
    Check_Split = CheckBox("Check_Split", QStringLiteral("Split packets (4 pcs)"));
    Check_DestroyPackets = CheckBox("Check_DestroyPackets", QStringLiteral("Destroy packets"));
    Check_CutPackets = CheckBox("Check_CutPackets", QStringLiteral("Cut packets"));
    Check_DebugInHex = CheckBox("Check_DebugInHex", QStringLiteral("Debug in Hexcode"));
    Check_ShowLast = CheckBox("Check_ShowLast", QStringLiteral("Show last packet"));
    Check_TestMsg = CheckBox("Check_TestMsg", QStringLiteral("Testtelegram"));
    Check_Stream = CheckBox("Check_Stream", QStringLiteral("Stream send"));
    const QList<QCheckBox*> comBoxes = {Check_SendDoublePackets, Check_Delay, Check_Split, Check_DestroyPackets,
                                        Check_CutPackets, Check_DebugInHex, Check_ShowLast, Check_TestMsg, Check_Stream};
    // Two boxes to a row: box i goes to row i / 2, column i % 2.
    for (int i = 0; i < comBoxes.size(); ++i)
        comGrid->addWidget(comBoxes[i], i / 2, i % 2);
    column->addWidget(Frame[0]);

    // Frame 1: the six modes.
    Frame[1] = Named(new QGroupBox(QStringLiteral("&Protocol Type")), QStringLiteral("Frame_1"));
    auto* modeGrid = new QGridLayout(Frame[1]);
    m_protocolGroup = new QButtonGroup(this);
    const char* const modeCaptions[] = {"KDM600", "GoogolT1", "Text", "GSM", "RSM-02", "XML"};
    for (int i = 0; i < SimulatorModeCount; ++i) {
        Option_ProtocolType[i] = Named(new QRadioButton(QLatin1String(modeCaptions[i])),
                                       QStringLiteral("Option_ProtocolType_%1").arg(i));
        // Each radio button's id is its mode number, so idClicked hands the mode straight to
        // Option_ProtocolType_Click.
        m_protocolGroup->addButton(Option_ProtocolType[i], i);
        modeGrid->addWidget(Option_ProtocolType[i], i / 3, i % 3);
    }
    connect(m_protocolGroup, &QButtonGroup::idClicked, this, &Tobrel_Main::Option_ProtocolType_Click);
    column->addWidget(Frame[1]);

    // Frame 2: the alarm code and the text of a telegram, with their remembered lists.
    Frame[2] = Named(new QGroupBox(QStringLiteral("&Alarmcodes")), QStringLiteral("Frame_2"));
    auto* codeGrid = new QGridLayout(Frame[2]);
    Combo_AlarmCode = Named(new QComboBox, QStringLiteral("Combo_AlarmCode"));
    Combo_Expanded = Named(new QComboBox, QStringLiteral("Combo_Expanded"));
    Command_RemoveAlarmCode = Named(new QPushButton(QStringLiteral("X")), QStringLiteral("Command_RemoveAlarmCode"));
    Command_RemoveExpanded = Named(new QPushButton(QStringLiteral("X")), QStringLiteral("Command_RemoveExpanded"));
    for (QComboBox* box : {Combo_AlarmCode, Combo_Expanded}) {
        box->setEditable(true);
        // With NoInsert, Enter adds nothing by itself. eventFilter decides through RememberedList
        // whether the typed text joins the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        // The filter sits on the inner line edit, where the key presses arrive first.
        box->lineEdit()->installEventFilter(this);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    for (QPushButton* button : {Command_RemoveAlarmCode, Command_RemoveExpanded})
        button->setFixedWidth(button->sizeHint().height());
    codeGrid->addWidget(new QLabel(QStringLiteral("Alarmcode:")), 0, 0);
    codeGrid->addWidget(Combo_AlarmCode, 0, 1);
    codeGrid->addWidget(Command_RemoveAlarmCode, 0, 2);
    codeGrid->addWidget(new QLabel(QStringLiteral("Expanded:")), 1, 0);
    codeGrid->addWidget(Combo_Expanded, 1, 1);
    codeGrid->addWidget(Command_RemoveExpanded, 1, 2);
    connect(Command_RemoveAlarmCode, &QPushButton::clicked, this, &Tobrel_Main::Command_RemoveAlarmCode_Click);
    connect(Command_RemoveExpanded, &QPushButton::clicked, this, &Tobrel_Main::Command_RemoveExpanded_Click);
    column->addWidget(Frame[2]);

    // Frame 3: the fields of the chosen mode; it takes the height that is left.
    Frame[3] = Named(new QGroupBox(QStringLiteral("&Message Originator")), QStringLiteral("Frame_3"));
    auto* modeFields = new QGridLayout(Frame[3]);
    Label_Type = Named(new QLabel(QStringLiteral("Type:")), QStringLiteral("Label_Type"));
    Combo_Type = Named(new QComboBox, QStringLiteral("Combo_Type"));
    Combo_Type->setEditable(true);
    Combo_Type->setInsertPolicy(QComboBox::NoInsert);
    Combo_Type->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo_Type->setMinimumContentsLength(12);
    Label0 = Named(new QLabel(QStringLiteral("Rack/kort:")), QStringLiteral("Label_0"));
    Combo_LineCard = Named(new QComboBox, QStringLiteral("Combo_LineCard"));
    Label_Text = Named(new QLabel(QStringLiteral("Text:")), QStringLiteral("Label_Text"));
    Text_Text = Named(new QLineEdit, QStringLiteral("Text_Text"));
    Check_Speech = CheckBox("Check_Speech", QStringLiteral("Set Speech flag"));
    Check_CLID = CheckBox("Check_CLID", QStringLiteral("Set CLID flag"));
    Check_WrapWithSTXETX = CheckBox("Check_WrapWithSTXETX", QStringLiteral("Wrap with STX and ETX"));
    Command_CLIP = Named(new QPushButton(QStringLiteral("Send +CLIP")), QStringLiteral("Command_CLIP"));
    Command_Enq = Named(new QPushButton(QStringLiteral("ENQ")), QStringLiteral("Command_Enq"));
    int row = 0;
    modeFields->addWidget(Label_Type, row, 0);
    modeFields->addWidget(Combo_Type, row++, 1);
    modeFields->addWidget(Label0, row, 0);
    modeFields->addWidget(Combo_LineCard, row++, 1);
    modeFields->addWidget(Label_Text, row, 0);
    modeFields->addWidget(Text_Text, row++, 1);
    modeFields->addWidget(Check_Speech, row, 0);
    modeFields->addWidget(Check_CLID, row++, 1);
    modeFields->addWidget(Check_WrapWithSTXETX, row++, 0, 1, 2);
    modeFields->addWidget(Command_CLIP, row, 0);
    modeFields->addWidget(Command_Enq, row++, 1);
    const char* const xmlCaptions[] = {"Användare:", "Lösen:", "Larmtyp:", "LarmId:", "TilläggsInfo:"};
    for (int k = 0; k < 5; ++k) {
        Label_XML[k] = Named(new QLabel(QString::fromUtf8(xmlCaptions[k])), QStringLiteral("Label_XML_%1").arg(k));
        Text_XML[k] = Named(new QLineEdit, QStringLiteral("Text_XML_%1").arg(k));
        modeFields->addWidget(Label_XML[k], row, 0);
        modeFields->addWidget(Text_XML[k], row++, 1);
    }
    // The empty row below the fields takes the spare height, so the fields stay packed at the top.
    modeFields->setRowStretch(row, 1);
    connect(Text_Text, &QLineEdit::textChanged, this, &Tobrel_Main::Text_Text_Change);
    connect(Command_CLIP, &QPushButton::clicked, this, &Tobrel_Main::Command_CLIP_Click);
    connect(Command_Enq, &QPushButton::clicked, this, &Tobrel_Main::Command_Enq_Click);
    // activated comes only from a choice the user makes, not from setCurrentIndex in
    // Option_ProtocolType_Click. Only a chosen position is saved.
    connect(Combo_LineCard, &QComboBox::activated, this, &Tobrel_Main::Combo_LineCard_Click);
    column->addWidget(Frame[3], 1);

    auto* buttons = new QHBoxLayout;
    Command_Send = Named(new QPushButton(QStringLiteral("Send")), QStringLiteral("Command_Send"));
    Command_Reset = Named(new QPushButton(QStringLiteral("Reset Counters")), QStringLiteral("Command_Reset"));
    Command1 = Named(new QPushButton(QStringLiteral("Command1")), QStringLiteral("Command1"));
    Command_Send->setDefault(true);
    buttons->addWidget(Command_Send);
    buttons->addWidget(Command_Reset);
    buttons->addWidget(Command1);
    connect(Command_Send, &QPushButton::clicked, this, &Tobrel_Main::Command_Send_Click);
    connect(Command_Reset, &QPushButton::clicked, this, &Tobrel_Main::Command_Reset_Click);
    connect(Command1, &QPushButton::clicked, this, &Tobrel_Main::Command1_Click);
    column->addLayout(buttons);

    List_Debug = Named(new QListView, QStringLiteral("List_Debug"));
    // The list shows the simulator's traffic model directly; nothing is copied into the view.
    List_Debug->setModel(&m_sim.Traffic());
    List_Debug->setUniformItemSizes(true);
    List_Debug->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont fixed = List_Debug->font();
    fixed.setFamily(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    List_Debug->setFont(fixed);
    connect(&m_sim.Traffic(), &TrafficLog::LineAdded, this, &Tobrel_Main::ShowNewestLine);

    columns->addWidget(controls);
    columns->addWidget(List_Debug, 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    // Panel 0 shows the longest response, panels 1 to 4 the byte counters in direction order, and
    // panels 5 and 6 the date and time (see ShowStatus).
    for (std::size_t i = 0; i < StatusBarPanels.size(); ++i) {
        StatusBarPanels[i] = Named(new QLabel, QStringLiteral("StatusBar_Panel_%1").arg(i + 1));
        StatusBarPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBarPanels[i]->setMinimumWidth(60);
        statusBar()->addPermanentWidget(StatusBarPanels[i]);
    }
    StatusBarPanels[0]->setToolTip(QStringLiteral("Longest TCP response time (s)"));
    const char* const counterTips[] = {"TCP received", "TCP sent", "Serial received", "Serial sent"};
    for (int i = 0; i < 4; ++i)
        StatusBarPanels[i + 1]->setToolTip(QLatin1String(counterTips[i]));

    // Any change to one of the three link boxes sends all three values again.
    for (QCheckBox* box : {Check_SendDoublePackets, Check_Delay, Check_Split})
        connect(box, &QCheckBox::stateChanged, this, &Tobrel_Main::ApplyLinkOptions);
    connect(Check_DebugInHex, &QCheckBox::stateChanged, this,
            [this] { m_sim.Traffic().SetHexDisplay(CheckValue(Check_DebugInHex) != 0); });

    Timer_Stream = Named(new QTimer(this), QStringLiteral("Timer_Stream"));
    // The stream timer fires after 1 ms and restarts itself from Timer_Stream_Timer, so each
    // streamed send waits for the previous one.
    Timer_Stream->setInterval(1);
    connect(Timer_Stream, &QTimer::timeout, this, &Tobrel_Main::Timer_Stream_Timer);
    // The stream timer does nothing while the box is unticked, so it only runs while it is.
    connect(Check_Stream, &QCheckBox::stateChanged, this, [this] {
        if (CheckValue(Check_Stream) == 1)
            Timer_Stream->start();
        else
            Timer_Stream->stop();
    });
    Timer_Refresh = Named(new QTimer(this), QStringLiteral("Timer_Refresh"));
    Timer_Refresh->setInterval(RefreshIntervalMs);
    connect(Timer_Refresh, &QTimer::timeout, this, &Tobrel_Main::Timer_Refresh_Timer);

    // A starting size of 12000 by 9000 twips; RestoreWindowPosition replaces it when a stored size
    // exists.
    resize(WindowPosition::TwipsToPixels(12000, logicalDpiX()), WindowPosition::TwipsToPixels(9000, logicalDpiY()));
}

int Tobrel_Main::CheckValue(const QCheckBox* box)
{
    // A greyed box gives 2, so callers that test for 1 treat greyed as not ticked.
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void Tobrel_Main::SetCheckValue(QCheckBox* box, int value)
{
    // Value 2 turns on the tristate mode and greys the box, and the box stays tristate afterwards.
    // Any value other than 1 or 2 leaves it unticked.
    if (value == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    } else {
        box->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

// Returns false when the link cannot be started. m_loaded then stays false, so Form_Unload later
// writes no settings.
bool Tobrel_Main::Form_Load()
{
    // Step 2, the random generator, is seeded by the simulator itself.
    CommPort::SetSettingsFile(m_settings.FilePath());
    const CommsSettings comms = m_settings.ReadComms();
    const Simulator::StartResult start = m_sim.Start(comms);
    if (!start.Started) {
        // Shown as an error in serial mode and as a warning in TCP mode.
        ShowMessage(!comms.TcpMode(), start.Failure);
        return false;
    }
    m_portText = start.PortText;
    if (comms.TcpMode())
        setWindowTitle(windowTitle() + QStringLiteral(" (TCP port ") + m_portText + u')');

    // The section depends on the port text, so it can only be read after Start has given that
    // text.
    const GeneralSettings general = m_settings.ReadGeneral(m_portText);
    SetCheckValue(Check_Delay, general.Check_Delay);
    SetCheckValue(Check_ShowLast, general.Check_ShowLast);
    SetCheckValue(Check_DebugInHex, general.Check_DebugInHex);
    SetCheckValue(Check_DestroyPackets, general.Check_DestroyPackets);
    SetCheckValue(Check_CutPackets, general.Check_CutPackets);
    SetCheckValue(Check_WrapWithSTXETX, general.Check_WrapWithSTXETX);
    SetCheckValue(Check_Split, general.Check_Split);
    SetCheckValue(Check_SendDoublePackets, general.Check_SendDoublePackets);
    SetCheckValue(Check_Speech, general.Check_Speech);
    SetCheckValue(Check_CLID, general.Check_CLID);
    // Setting a box to the state it already has emits no stateChanged, so the link options and hex
    // display are applied once explicitly.
    ApplyLinkOptions();
    m_sim.Traffic().SetHexDisplay(general.Check_DebugInHex != 0);

    // Items go in first, then the typed texts, which setEditText places in the edit fields without
    // selecting an item.
    Combo_AlarmCode->addItems(general.Combo_AlarmCode);
    Combo_Expanded->addItems(general.Combo_Expanded);
    Combo_AlarmCode->setEditText(general.Text_AlarmCode);
    Combo_Expanded->setEditText(general.Text_Expanded);
    Combo_Type->setEditText(TobrelSettings::StartTypeText(general.Combo_Type));

    Option_ProtocolType[general.Option_ProtocolType]->setChecked(true);
    // setChecked emits no idClicked, so the mode handler is called directly to set up the mode
    // fields.
    Option_ProtocolType_Click(general.Option_ProtocolType);
    RestoreWindowPosition();
    Text_Text->setText(general.Text_Text);
    // setText emits textChanged only when the text changes, so the simulator is also told
    // directly.
    m_sim.SetOriginatorText(general.Text_Text);
    m_sim.SetXmlServer(comms.XMLServer);
    for (int k = 0; k < 5; ++k)
        Text_XML[k]->setText(general.Text_XML[k]);

    ShowStatus();
    Timer_Refresh->start();
    // From here on, Form_Unload will save.
    m_loaded = true;
    return true;
}

GeneralSettings Tobrel_Main::CurrentSettings() const
{
    GeneralSettings general;
    general.Check_Delay = CheckValue(Check_Delay);
    general.Check_ShowLast = CheckValue(Check_ShowLast);
    general.Check_DebugInHex = CheckValue(Check_DebugInHex);
    general.Check_DestroyPackets = CheckValue(Check_DestroyPackets);
    general.Check_CutPackets = CheckValue(Check_CutPackets);
    general.Check_WrapWithSTXETX = CheckValue(Check_WrapWithSTXETX);
    general.Check_Split = CheckValue(Check_Split);
    general.Check_SendDoublePackets = CheckValue(Check_SendDoublePackets);
    general.Check_Speech = CheckValue(Check_Speech);
    general.Check_CLID = CheckValue(Check_CLID);
    // The mode is taken from the simulator, which every mode click updates, not from the radio
    // buttons.
    general.Option_ProtocolType = m_sim.Mode();
    // The whole typed entry is saved; at the next start StartTypeText keeps only its leading
    // number.
    general.Combo_Type = Combo_Type->currentText();
    general.Text_AlarmCode = Combo_AlarmCode->currentText();
    general.Text_Expanded = Combo_Expanded->currentText();
    general.Combo_AlarmCode = Entries(Combo_AlarmCode);
    general.Combo_Expanded = Entries(Combo_Expanded);
    general.Text_Text = Text_Text->text();
    for (int k = 0; k < 5; ++k)
        general.Text_XML[k] = Text_XML[k]->text();
    return general;
}

void Tobrel_Main::Form_Unload()
{
    // Runs at most once, and only after a successful load, however many close paths reach it.
    if (!m_loaded || m_unloaded)
        return;
    m_unloaded = true;
    // Both timers stop before the settings are written, so no streamed send or refresh runs during
    // the save.
    Timer_Stream->stop();
    Timer_Refresh->stop();
    m_settings.WriteGeneral(m_portText, CurrentSettings());
    SaveWindowPosition();
    // The simulator stops last, after the settings and the position are stored.
    m_sim.Stop();
}

void Tobrel_Main::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void Tobrel_Main::RestoreWindowPosition()
{
    QSettings settings = UserSettings();
    const QRect geometry = this->geometry();
    // All four values are converted with the horizontal DPI, heights included, both here and in
    // SaveWindowPosition.
    const auto twips = [this](int pixels) { return WindowPosition::PixelsToTwips(pixels, logicalDpiX()); };
    const TwipRect current{twips(geometry.x()), twips(geometry.y()), twips(geometry.width()), twips(geometry.height())};
    const TwipRect stored = WindowPosition::Restore(settings, PositionSection(m_portText), WindowName, current);
    // Restore falls back to the rect it was given, so getting the current rect back means nothing
    // was stored.
    if (stored == current) {
        // Never placed before: the middle of the screen rather than its corner.
        if (const QScreen* screen = this->screen()) {
            QRect placed = frameGeometry();
            placed.moveCenter(screen->availableGeometry().center());
            move(placed.topLeft());
        }
        return;
    }
    const auto pixels = [this](int twipValue) { return WindowPosition::TwipsToPixels(twipValue, logicalDpiX()); };
    move(pixels(stored.Left), pixels(stored.Top));
    // A size the window refuses (too small, negative) is ignored.
    if (stored.Width > 0 && stored.Height > 0)
        resize(pixels(stored.Width), pixels(stored.Height));
}

void Tobrel_Main::SaveWindowPosition()
{
    // A minimised window's geometry is not saved; the position stored earlier stays.
    if (isMinimized())
        return;
    QSettings settings = UserSettings();
    const QRect geometry = this->geometry();
    const auto twips = [this](int pixels) { return WindowPosition::PixelsToTwips(pixels, logicalDpiX()); };
    WindowPosition::Save(settings, PositionSection(m_portText), WindowName,
                         {twips(geometry.x()), twips(geometry.y()), twips(geometry.width()), twips(geometry.height())});
}

void Tobrel_Main::ShowMessage(bool error, const QString& text)
{
    // Without a display, the text goes to stderr instead of a modal box that nobody could close.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        QTextStream(stderr) << "Tobrel: " << text << Qt::endl;
        return;
    }
    if (error)
        QMessageBox::critical(this, QStringLiteral("Tobrel"), text);
    else
        QMessageBox::warning(this, QStringLiteral("Tobrel"), text);
}

void Tobrel_Main::Warn(const QString& text)
{
    ShowMessage(false, text);
}

void Tobrel_Main::ApplyLinkOptions()
{
    // The three values in the order double packets, byte delay, split.
    m_sim.Link().SetOptions(
        {CheckValue(Check_SendDoublePackets), CheckValue(Check_Delay), CheckValue(Check_Split)});
}

TelegramFields Tobrel_Main::Fields() const
{
    TelegramFields fields;
    fields.AlarmCode = Combo_AlarmCode->currentText();
    fields.Expanded = Combo_Expanded->currentText();
    fields.LineCard = Combo_LineCard->currentText();
    fields.Type = Combo_Type->currentText();
    fields.Text = Text_Text->text();
    for (int k = 0; k < 5; ++k)
        fields.Xml[k] = Text_XML[k]->text();
    fields.Speech = CheckValue(Check_Speech);
    fields.Clid = CheckValue(Check_CLID);
    fields.WrapWithStxEtx = CheckValue(Check_WrapWithSTXETX);
    fields.DestroyPackets = CheckValue(Check_DestroyPackets);
    fields.CutPackets = CheckValue(Check_CutPackets);
    return fields;
}

void Tobrel_Main::Option_ProtocolType_Click(int index)
{
    // The index is checked by ValidSimulatorMode before it reaches the simulator or the layout.
    const int mode = ValidSimulatorMode(index);
    m_sim.SetMode(mode);
    // A typed text that matches no entry leaves no entry selected.
    const int current = Combo_Type->currentIndex();
    const int rememberedType = current >= 0 && Combo_Type->itemText(current) == Combo_Type->currentText() ? current : -1;
    const QString lineCardKey = CodeLists::LineCardKey(mode);
    // A mode without a line-card key gets -1 in place of a stored position.
    const int storedLineCard = lineCardKey.isEmpty() ? -1 : m_settings.ReadLineCardPosition(m_portText, lineCardKey);
    const ModeLayout layout = ModeSwitch::Layout(mode, rememberedType, storedLineCard);

    // The type list is rebuilt for the mode, and the selection comes from the layout.
    Combo_Type->clear();
    Combo_Type->addItems(layout.Types);
    Combo_Type->setCurrentIndex(layout.TypeSelection);
    Combo_Type->setVisible(layout.TypeVisible);
    Label_Type->setVisible(layout.TypeVisible);

    Combo_LineCard->clear();
    Combo_LineCard->addItems(layout.LineCards);
    Combo_LineCard->setCurrentIndex(layout.LineCardSelection);
    Combo_LineCard->setVisible(layout.LineCardVisible);
    Label0->setVisible(layout.LineCardVisible);
    // The label text changes only when the line-card box is shown.
    if (layout.LineCardVisible)
        Label0->setText(layout.LineCardLabel);

    Check_WrapWithSTXETX->setVisible(layout.WrapVisible);
    Label_Text->setText(layout.TextLabel);
    Label_Text->setVisible(layout.TextVisible);
    Text_Text->setVisible(layout.TextVisible);
    Command_CLIP->setVisible(layout.ClipVisible);
    Check_Speech->setEnabled(layout.SpeechEnabled);
    for (int k = 0; k < 5; ++k) {
        Label_XML[k]->setVisible(layout.XmlVisible);
        Text_XML[k]->setVisible(layout.XmlVisible);
    }
    Frame[3]->setTitle(layout.FrameCaption);
    Command_Enq->setEnabled(layout.EnqEnabled);
}

void Tobrel_Main::Text_Text_Change()
{
    m_sim.SetOriginatorText(Text_Text->text());
    // Only GSM mode shows the +CLIP button, so only then does its caption follow the text.
    if (m_sim.Mode() == ModeGsm)
        Command_CLIP->setText(CallerIdentity::ClipCaption(Text_Text->text()));
}

void Tobrel_Main::Command_Send_Click()
{
    m_sim.Send(Fields());
}

void Tobrel_Main::Command_CLIP_Click()
{
    // The button's caption, which follows the originator text in GSM mode, is what gets sent.
    m_sim.SendClip(Command_CLIP->text());
}

void Tobrel_Main::Command_Enq_Click()
{
    m_sim.SendEnq();
}

void Tobrel_Main::Command1_Click()
{
    m_sim.SendCommand1();
}

void Tobrel_Main::Command_Reset_Click()
{
    m_sim.ResetCounters();
}

void Tobrel_Main::RemoveFromList(QComboBox* box)
{
    const int position = RememberedList::PositionToRemove(Entries(box), box->currentText());
    // A negative position leaves both the list and the typed text as they are.
    if (position < 0)
        return;
    box->removeItem(position);
    box->setEditText(QString());
}

void Tobrel_Main::Command_RemoveAlarmCode_Click()
{
    RemoveFromList(Combo_AlarmCode);
}

void Tobrel_Main::Command_RemoveExpanded_Click()
{
    RemoveFromList(Combo_Expanded);
}

void Tobrel_Main::Combo_LineCard_Click(int position)
{
    const QString key = CodeLists::LineCardKey(m_sim.Mode());
    // A mode with no line-card key stores nothing.
    if (!key.isEmpty())
        m_settings.WriteLineCardPosition(m_portText, key, position);
}

bool Tobrel_Main::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter in either list's edit field appends the typed text when RememberedList allows it;
        // other keys and watched objects go on to the base filter.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (QComboBox* box : {Combo_AlarmCode, Combo_Expanded}) {
                if (watched != box->lineEdit())
                    continue;
                if (RememberedList::ShouldAppend(Entries(box), box->currentText())) {
                    const QString text = box->currentText();
                    box->addItem(text);
                    // The typed text is set again after adding, since adding an item can change
                    // the current item.
                    box->setEditText(text);
                }
                // Swallowed in every case.
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tobrel_Main::Timer_Stream_Timer()
{
    // The timer stops itself first, so the event pumping during the send cannot start another
    // stream step.
    Timer_Stream->stop();
    if (CheckValue(Check_Stream) == 1) {
        // The next stream code goes into the alarm code field and is sent by the normal send path.
        Combo_AlarmCode->setEditText(m_sim.StreamCode());
        Command_Send_Click();
        Wait::PumpEvents();
        m_sim.AdvanceStream();
    }
    // Restarted only while the box is still ticked and the window has not unloaded. Unticking or
    // closing during the pumped events therefore ends the stream.
    if (CheckValue(Check_Stream) == 1 && !m_unloaded)
        Timer_Stream->start();
}

void Tobrel_Main::Timer_Refresh_Timer()
{
    ShowStatus();
    // The test byte counts as wanted only when its box is ticked, not greyed.
    m_sim.RefreshTick(Timer_Refresh->interval(), CheckValue(Check_TestMsg) == 1);
}

void Tobrel_Main::ShowStatus()
{
    const TrafficLog& traffic = m_sim.Traffic();
    // The longest response is shown with up to seven significant digits in the system locale.
    StatusBarPanels[0]->setText(QLocale::system().toString(double(traffic.LongestResponse()), 'g', 7));
    for (int direction = 0; direction < 4; ++direction)
        StatusBarPanels[direction + 1]->setText(QString::number(traffic.ByteCount(direction)));
    const DateValue now = Clock::Now();
    StatusBarPanels[5]->setText(FormatDate(now, QStringLiteral("Short Date")));
    StatusBarPanels[6]->setText(FormatDate(now, QStringLiteral("Long Time")));
}

void Tobrel_Main::ShowNewestLine(int row)
{
    // Only an unticked box skips this; a greyed box still selects and scrolls to the new line.
    if (CheckValue(Check_ShowLast) == 0)
        return;
    const QModelIndex index = m_sim.Traffic().index(row);
    List_Debug->setCurrentIndex(index);
    List_Debug->scrollTo(index);
}
