/*
 * A first-start dialog that lists the language files found in the program folder. On OK it writes
 * the chosen file's number to the general settings as the station language.
 */
#include "dialogs/LanguageBox.h"

#include "core/settings/Settings.h"
#include "dialogs/LanguageFiles.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

LanguageBox::LanguageBox(const QString& programFolder, QWidget* parent) : QDialog(parent)
{
    setObjectName("LanguageBox");
    setWindowTitle("Quelvar - Select Language");
    Combo_Language = new QComboBox(this);
    Combo_Language->setObjectName("Combo_Language");
    for (const LanguageChoice& choice : ListLanguageFiles(programFolder))
        Combo_Language->addItem(choice.name, choice.number);
    // Starts with no entry chosen, so OK without a choice writes nothing and just closes.
    Combo_Language->setCurrentIndex(-1);
    Command_Ok = new QPushButton("OK", this);
    Command_Ok->setObjectName("Command_Ok");
    Command_Ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Combo_Language);
    layout->addWidget(Command_Ok);
    connect(Command_Ok, &QPushButton::clicked, this, &LanguageBox::Command_Ok_Click);
}

void LanguageBox::Command_Ok_Click()
{
    if (Combo_Language->currentIndex() >= 0)
        WriteIni("General", "Language", LanguageSetting(Combo_Language->currentData().toInt()));
    accept();
}
