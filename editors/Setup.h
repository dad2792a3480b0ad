#pragma once

#include "editors/SetupDivider.h"
#include "editors/SetupLayout.h"
#include "editors/SetupModel.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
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
    // False when a value was refused or not written; the changes are then kept.
    bool Command_Save_Click();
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

    // Lays the window out in twips from its inner size and the divider's position.
    void Form_Resize();
    // A mouse report in window pixels from the window or one of the controls beside the divider.
    void DragSplitter(Qt::MouseButtons buttons, const QPoint& at);
    double DividerPosition() const { return m_divider.DividerPosition(); }
    const SetupLayout::Controls& Places() const { return m_places; }

    QComboBox* Combo_IniFile;
    QComboBox* Combo_Level;
    QComboBox* Combo_Category;
    QCheckBox* Check_ShowDefaultOnly;
    QTreeWidget* TreeView_Parameters;
    QLineEdit* Text_Text;
    QGroupBox* Frame[2];
    QPlainTextEdit* Text_Description;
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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DesignPlaces(QWidget* header);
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
    void Place(QWidget* widget, const SetupLayout::Rect& rect) const;

    SetupModel m_model;
    QString m_sectionNodeKey;
    bool m_LoadingEditor = false;
    QString m_FormatText;
    SetupDivider m_divider;
    SetupLayout::Controls m_places;
    // Where the divider was before the last drag step, while the left button is held.
    std::optional<double> m_dragMark;
};
