#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

// The editors of one setting value, chosen by its template's Select kind: the predefined
// values, the colour, file and folder choosers and the field menu of format texts. The value
// box belongs to the window; the editors fill it. The choosers can be replaced for tests.
class ValueEditors : public QObject {
    Q_OBJECT
public:
    struct Setting {
        QString kind;       // Select kind, upper case
        QString argument;   // the Select text between the first and second "="
        QString value;
        QString nodeText;
        std::function<QString(const QString&)> explanation;  // of a predefined value
    };

    ValueEditors(QWidget* parent, QLineEdit* valueBox);

    // Hides every editor and shows those of the setting; false when it has no editor.
    bool Show(const Setting& setting, const QString& formatText);
    void HideAll();

    // Receives every value an editor produces.
    std::function<void(const QString&)> SetValue;
    // Colour dialog: the preset colour in, nothing when cancelled.
    std::function<std::optional<QColor>(const QColor&)> ChooseColour;
    // File dialog: title and preset file in, the chosen file with its path out.
    std::function<std::optional<QString>(const QString&, const QString&)> ChooseFile;
    // Folder dialog: prompt in, nothing when cancelled.
    std::function<std::optional<QString>(const QString&)> BrowseForFolder;

    void Combo_Setting_Click(int index);
    void Command_Color_Click(int index);
    void Command_Browse_Click();
    void Command_Folder_Click();
    void Menu_Popup_Fields_Click(int index);

    QComboBox* Combo_Setting;
    QLabel* Label_Setting;
    QPushButton* Command_Color[2];
    QFrame* Picture_Color[2];
    QPushButton* Command_Browse;
    QPushButton* Command_Folder;
    QPushButton* Command_SelectInsertion;
    QMenu* Menu_Popup;

private:
    void ShowColour(int index, const QColor& colour);
    void Emit(const QString& value);

    QWidget* m_parent;
    QLineEdit* m_valueBox;
    Setting m_setting;
    QColor m_colours[2];
    QString m_fileTitle;
};
