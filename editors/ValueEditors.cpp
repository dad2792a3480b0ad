/*
 * Builds every editor widget once, hidden, and Show displays the ones that fit a setting's kind.
 * Each click handler works out a new value and passes it to Emit, which updates the stored
 * setting's value and calls SetValue. The three dialog calls are std::function members that start
 * out as Qt dialogs. Show must come before any click, because the handlers read the kind, value
 * and node text it stores.
 */
#include "editors/ValueEditors.h"

#include "editors/FormatFields.h"
#include "editors/PredefinedValues.h"
#include "editors/SettingColour.h"

#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Language text numbers: two for the parts of the folder prompt around the node text, and three
// for the captions of the colour buttons.
constexpr qint32 FolderPromptBefore = 2421;
constexpr qint32 FolderPromptAfter = 2422;
constexpr qint32 ColourCaption = 2425;
constexpr qint32 ForegroundCaption = 2426;
constexpr qint32 BackgroundCaption = 2413;

}  // namespace

ValueEditors::ValueEditors(QWidget* parent, QLineEdit* valueBox)
    : QObject(parent)
    , m_parent(parent)
    , m_valueBox(valueBox)
{
    Combo_Setting = new QComboBox(parent);
    Combo_Setting->setObjectName("Combo_Setting");
    Label_Setting = new QLabel(GetText(2411) + u':', parent);
    for (int index = 0; index < 2; ++index) {
        Command_Color[index] = new QPushButton(parent);
        Command_Color[index]->setObjectName(QStringLiteral("Command_Color%1").arg(index));
        Picture_Color[index] = new QFrame(parent);
        Picture_Color[index]->setFrameShape(QFrame::Box);
        Picture_Color[index]->setAutoFillBackground(true);
        Picture_Color[index]->setMinimumSize(40, 20);
        // The index is captured by value, so each button reports its own colour slot.
        connect(Command_Color[index], &QPushButton::clicked, this, [this, index] { Command_Color_Click(index); });
    }
    // The second button only appears for a colour pair, so its caption is fixed here; Show sets
    // the first button's caption.
    Command_Color[1]->setText(GetText(BackgroundCaption));
    Command_Browse = new QPushButton(QStringLiteral("..."), parent);
    Command_Folder = new QPushButton(QStringLiteral("..."), parent);
    Command_SelectInsertion = new QPushButton(QStringLiteral("[...]"), parent);
    Menu_Popup = new QMenu(parent);
    HideAll();

    ChooseColour = [this](const QColor& preset) -> std::optional<QColor> {
        // A cancelled colour dialog gives an invalid colour, which becomes nullopt.
        const QColor chosen = QColorDialog::getColor(preset, m_parent);
        return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
    };
    ChooseFile = [this](const QString& title, const QString& preset) -> std::optional<QString> {
        const QString chosen = QFileDialog::getOpenFileName(m_parent, title, preset);
        // A cancelled file or folder dialog gives an empty string, which becomes nullopt.
        return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
    };
    BrowseForFolder = [this](const QString& prompt) -> std::optional<QString> {
        const QString chosen = QFileDialog::getExistingDirectory(m_parent, prompt);
        return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
    };

    // activated fires only on a user's choice, so the setCurrentIndex in Show emits no value.
    connect(Combo_Setting, &QComboBox::activated, this, [this](int index) { Combo_Setting_Click(index); });
    connect(Command_Browse, &QPushButton::clicked, this, [this] { Command_Browse_Click(); });
    connect(Command_Folder, &QPushButton::clicked, this, [this] { Command_Folder_Click(); });
    connect(Command_SelectInsertion, &QPushButton::clicked, this, [this] { Menu_Popup->popup(QCursor::pos()); });
}

void ValueEditors::HideAll()
{
    for (QWidget* widget : std::initializer_list<QWidget*>{Combo_Setting, Label_Setting, Command_Color[0], Command_Color[1],
                                                           Picture_Color[0], Picture_Color[1], Command_Browse,
                                                           Command_Folder, Command_SelectInsertion})
        widget->hide();
    // The menu is emptied, so the fields of an earlier TEXT setting do not stay. It stays disabled
    // until Show adds actions.
    Menu_Popup->clear();
    Menu_Popup->setEnabled(false);
}

bool ValueEditors::Show(const Setting& setting, const QString& formatText)
{
    HideAll();
    // The setting is stored after HideAll, for the click handlers.
    m_setting = setting;
    const QString& kind = setting.kind;
    bool shown = true;
    if (kind == u"COMBO" || kind == u"COMBOEDIT") {
        const PredefinedValues::List list = PredefinedValues::Items(setting.argument, setting.explanation, setting.value);
        Combo_Setting->clear();
        Combo_Setting->addItems(list.items);
        Combo_Setting->setCurrentIndex(list.selected);
        Combo_Setting->show();
        Label_Setting->show();
    } else if (kind == u"COLOR1" || kind == u"COLOR2") {
        const bool pair = kind == u"COLOR2";
        // COLOR1 shows one button and one swatch, COLOR2 shows two.
        Command_Color[0]->setText(GetText(pair ? ForegroundCaption : ColourCaption));
        for (int index = 0; index < (pair ? 2 : 1); ++index) {
            ShowColour(index, SettingColour::Shown(setting.value, index, pair));
            Command_Color[index]->show();
            Picture_Color[index]->show();
        }
    } else if (kind == u"BROWSE") {
        m_fileTitle = setting.argument.trimmed();
        Command_Browse->show();
    } else if (kind == u"FOLDER") {
        Command_Folder->show();
    } else if (kind == u"TEXT") {
        const QStringList captions = FormatFields::Captions(formatText, setting.argument);
        for (int index = 0; index < captions.size(); ++index)
            Menu_Popup->addAction(captions[index], this, [this, index] { Menu_Popup_Fields_Click(index); });
        Menu_Popup->setEnabled(!captions.isEmpty());
        // The insertion button appears only when the format gives at least one field.
        Command_SelectInsertion->setVisible(!captions.isEmpty());
    } else {
        // Other kinds show nothing and return false.
        shown = false;
    }
    return shown;
}

void ValueEditors::ShowColour(int index, const QColor& colour)
{
    // The colour is kept as the preset of the next colour dialog for this slot.
    m_colours[index] = colour;
    QPalette palette = Picture_Color[index]->palette();
    palette.setColor(QPalette::Window, colour);
    Picture_Color[index]->setPalette(palette);
}

void ValueEditors::Emit(const QString& value)
{
    // The stored value is updated first, so a later colour change or file dialog starts from the
    // newest value.
    m_setting.value = value;
    if (SetValue)
        SetValue(value);
}

void ValueEditors::Combo_Setting_Click(int index)
{
    if (index < 0 || index >= Combo_Setting->count())
        return;
    const QString value = PredefinedValues::ValueOfItem(Combo_Setting->itemText(index));
    // A hidden value box is left alone, but the value is still emitted.
    if (!m_valueBox->isHidden())
        m_valueBox->setText(value);
    Emit(value);
}

void ValueEditors::Command_Color_Click(int index)
{
    const std::optional<QColor> chosen = ChooseColour(m_colours[index]);
    // The colour is checked again because a replacement chooser may return an invalid colour.
    if (!chosen || !chosen->isValid())
        return;
    // Only the chosen slot of the value is replaced; for COLOR2 the other colour stays.
    Emit(SettingColour::Replace(m_setting.value, index, *chosen, m_setting.kind == u"COLOR2"));
    ShowColour(index, *chosen);
}

void ValueEditors::Command_Browse_Click()
{
    const std::optional<QString> chosen = ChooseFile(m_fileTitle, m_setting.value);
    if (!chosen)
        return;
    Emit(*chosen);
    m_valueBox->setText(*chosen);
}

void ValueEditors::Command_Folder_Click()
{
    // The prompt reads as: first text, the node text in single quotes, then the second text.
    const QString prompt = GetText(FolderPromptBefore) + " '" + m_setting.nodeText + "' " + GetText(FolderPromptAfter);
    // A cancelled dialog keeps the value rather than emptying it.
    const std::optional<QString> chosen = BrowseForFolder(prompt);
    if (!chosen)
        return;
    Emit(*chosen);
    m_valueBox->setText(*chosen);
}

void ValueEditors::Menu_Popup_Fields_Click(int index)
{
    // Actions are added in caption order, so the index matches the caption.
    const QList<QAction*> actions = Menu_Popup->actions();
    if (index < 0 || index >= actions.size())
        return;
    const QString field = FormatFields::FieldOf(actions[index]->text());
    qsizetype caret = m_valueBox->hasSelectedText() ? m_valueBox->selectionStart() : m_valueBox->cursorPosition();
    const QString text = FormatFields::Insert(m_valueBox->text(), caret, field);
    m_valueBox->setText(text);
    // The caret goes back to the insertion point.
    m_valueBox->setCursorPosition(int(caret));
    // setText does not count as typing; the new text becomes the value here.
    Emit(text);
}
