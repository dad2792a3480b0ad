#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// The choice of the station's language at its first start; no language texts exist yet.
class LanguageBox : public QDialog {
    Q_OBJECT
public:
    explicit LanguageBox(const QString& programFolder, QWidget* parent = nullptr);

    // Stores the chosen language, if one is chosen, and closes.
    void Command_Ok_Click();

    QComboBox* Combo_Language;
    QPushButton* Command_Ok;
};
