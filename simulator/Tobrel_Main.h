#pragma once

#include "Simulator.h"
#include "TobrelSettings.h"

#include <QMainWindow>
#include <QString>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QTimer;

// The simulator's one window. It shows the state of
// its `Simulator` and turns clicks into its calls; the rules live in the simulator's logic.
// Every control carries its own name as its object name.
class Tobrel_Main : public QMainWindow {
    Q_OBJECT

public:
    // programFolder: the folder of the executable, where "Tobrel.ini" lies.
    explicit Tobrel_Main(const QString& programFolder, QWidget* parent = nullptr);
    ~Tobrel_Main() override;

    // `Form_Load`. False when the program is to end (the reason has been shown).
    bool Form_Load();
    // `Form_Unload`: saves the settings and the window position once and closes the serial port.
    void Form_Unload();

    Simulator& Sim() { return m_sim; }
    const TobrelSettings& Settings() const { return m_settings; }
    QString PortText() const { return m_portText; }

    // The check box value of the control: 0 unticked, 1 ticked, 2 greyed.
    static int CheckValue(const QCheckBox* box);
    static void SetCheckValue(QCheckBox* box, int value);

    void Option_ProtocolType_Click(int index);
    void Command_Send_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void ShowMessage(bool error, const QString& text);
    // The simulator's warnings. Without a screen (offscreen platform) a message goes to the
    // standard error output instead of a box that nobody could close.
    void Warn(const QString& text);
    TelegramFields Fields() const;
    GeneralSettings CurrentSettings() const;
    void ApplyLinkOptions();
    void RestoreWindowPosition();
    void SaveWindowPosition();

    void Text_Text_Change();
    void Command_CLIP_Click();
    void Command_Enq_Click();
    void Command1_Click();
    void Command_Reset_Click();
    void Command_RemoveAlarmCode_Click();
    void Command_RemoveExpanded_Click();
    void Combo_LineCard_Click(int position);
    void Timer_Stream_Timer();
    void Timer_Refresh_Timer();
    void ShowStatus();
    void RemoveFromList(QComboBox* box);
    void ShowNewestLine(int row);

    QString m_programFolder;
    TobrelSettings m_settings;
    Simulator m_sim;
    QString m_portText;
    bool m_loaded = false;
    bool m_unloaded = false;

    QGroupBox* Frame[4] = {};
    QButtonGroup* m_protocolGroup = nullptr;
    std::array<QRadioButton*, 6> Option_ProtocolType{};
    QComboBox* Combo_AlarmCode = nullptr;
    QComboBox* Combo_Expanded = nullptr;
    QPushButton* Command_RemoveAlarmCode = nullptr;
    QPushButton* Command_RemoveExpanded = nullptr;
    QComboBox* Combo_Type = nullptr;
    QLabel* Label_Type = nullptr;
    QComboBox* Combo_LineCard = nullptr;
    QLabel* Label0 = nullptr;
    QLabel* Label_Text = nullptr;
    QLineEdit* Text_Text = nullptr;
    std::array<QLabel*, 5> Label_XML{};
    std::array<QLineEdit*, 5> Text_XML{};
    QCheckBox* Check_SendDoublePackets = nullptr;
    QCheckBox* Check_Delay = nullptr;
    QCheckBox* Check_Split = nullptr;
    QCheckBox* Check_DebugInHex = nullptr;
    QCheckBox* Check_ShowLast = nullptr;
    QCheckBox* Check_DestroyPackets = nullptr;
    QCheckBox* Check_CutPackets = nullptr;
    QCheckBox* Check_TestMsg = nullptr;
    QCheckBox* Check_Stream = nullptr;
    QCheckBox* Check_Speech = nullptr;
    QCheckBox* Check_CLID = nullptr;
    QCheckBox* Check_WrapWithSTXETX = nullptr;
    QPushButton* Command_Send = nullptr;
    QPushButton* Command_Reset = nullptr;
    QPushButton* Command_CLIP = nullptr;
    QPushButton* Command_Enq = nullptr;
    QPushButton* Command1 = nullptr;
    QListView* List_Debug = nullptr;
    std::array<QLabel*, 7> StatusBarPanels{};
    QTimer* Timer_Stream = nullptr;
    QTimer* Timer_Refresh = nullptr;
};
