#pragma once

#include "mainwindow/commands/DebugConsole.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeView;

// The debug tab's page: the debug view, a check box for each of its sources and the send
// console's controls, which hand the operator's input to the console.
class DebugPage : public QWidget {
public:
    static constexpr int SourceBoxes = 8;

    DebugPage();

    DebugConsole& Console() { return m_console; }
    QTreeView* List() const { return List_Debug; }
    QList<QCheckBox*> SourceBoxList() const { return {Check_Debug_Port.begin(), Check_Debug_Port.end()}; }
    QPushButton* ClearButton() const { return Command_Debug_Clear; }
    QPushButton* SaveButton() const { return Command_Debug_Save; }
    QPushButton* SendButton() const { return Command_Debug_Send; }
    QComboBox* Ports() const { return Combo_Debug_Ports; }
    QComboBox* Message() const { return Combo_Debug_Message; }
    QCheckBox* IgnoreResponseBox() const { return Check_Debug_IgnoreResponse; }
    QCheckBox* HexCodeBox() const { return Check_Debug_HexCode; }
    QCheckBox* ShowLastRowBox() const { return Check_Debug_ShowLastRow; }

    // Gives the first free source box to a source, ticked or not; false when none is free.
    bool AddSource(const QString& caption, bool checked);
    // The per-user setting that keeps a source's check box.
    static QString SourceKey(const QString& caption);
    // The captions of the sources with their ticks.
    QList<std::pair<QString, bool>> SourceChoices() const;
    void AddPortItem(const QString& item);
    // The ignore-response tick counts only while the console shows it.
    bool IgnoreResponse() const;
    QString MessageText() const;
    QString PortText() const;
    // One tick of the housekeeping timer; true when the window's visibility pass is due.
    bool Tick(int intervalMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DebugConsole::Controls Controls() const;
    void ShowHistory();
    // The window stays disabled while the console's question is open, so it is not used twice.
    void WithWindowDisabled(bool (DebugConsole::*command)());

    DebugConsole m_console;
    QTreeView* List_Debug;
    std::array<QCheckBox*, SourceBoxes> Check_Debug_Port{};
    QCheckBox* Check_Debug_HexCode;
    QCheckBox* Check_Debug_ShowLastRow;
    QCheckBox* Check_Debug_IgnoreResponse;
    QPushButton* Command_Debug_Clear;
    QPushButton* Command_Debug_Save;
    QPushButton* Command_Debug_Send;
    QComboBox* Combo_Debug_Ports;
    QComboBox* Combo_Debug_Message;
};
