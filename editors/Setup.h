#pragma once

#include "editors/SetupModel.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class ValueEditors;

// The settings editor's window: shows the model's visible tree and turns clicks into its
// commands. Modeless; the station goes on working while it is open.
class Setup : public QWidget {
    Q_OBJECT
public:
    explicit Setup(QWidget* parent = nullptr);

    SetupModel& Model() { return m_model; }
    // The input box for a new list entry: prompt, title, proposal; nothing when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> InputBox;

    void Combo_IniFile_Click();
    void FilterParameterTree();
    void Command_Save_Click();
    void Command_SetOldValue_Click();
    void Command_Default_Click();
    void Command_DefaultAll_Click();
    void Command_DefaultNonExist_Click();
    void Menu_Section_Add_Click();
    void Menu_Section_Remove_Click();
    void SelectNode(const QString& key);
    void Command_Expand_Click();
    void Command_Collapse_Click();
    void Command_Print_Click();

    QComboBox* Combo_IniFile;
    QComboBox* Combo_Level;
    QComboBox* Combo_Category;
    QCheckBox* Check_ShowDefaultOnly;
    QTreeWidget* TreeView_Parameters;
    QLineEdit* Text_Text;
    QLabel* Label_Description;
    QPushButton* Command_Save;
    QPushButton* Command_SetOldValue;
    QPushButton* Command_Default;
    QPushButton* Command_DefaultAll;
    QPushButton* Command_DefaultNonExist;
    QPushButton* Command_Expand;
    QPushButton* Command_Collapse;
    QPushButton* Command_Print;
    QMenu* Menu_Section;
    ValueEditors* Editors;

private:
    void Form_Load();
    void ShowTree();
    void ShowButtons();
    void ShowAfter(const std::function<void()>& command);
    void TreeView_Parameters_NodeClick();
    void Text_Text_Change(const QString& text);
    void ShowEditors(const QString& key, qsizetype i);
    void ExpandAll(bool expanded);
    bool AskYesNo(qint32 questionText);
    QString SelectedKey() const;

    SetupModel m_model;
    QString m_sectionNodeKey;
    bool m_LoadingEditor = false;
    QString m_FormatText;
};
