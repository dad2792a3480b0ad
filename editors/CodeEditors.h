#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <functional>
#include <vector>

// The open editors of translation files, one per file, in the order they were opened.
struct CodeEditorsState {
    struct Editor {
        QString m_FileName;
        QPointer<QWidget> window;
    };
    std::vector<Editor> OpenEditors;
    // What the next new editor opens, and its position slot: the editors of other files open.
    QString FileToEdit;
    qint16 CodeEditorCount = 0;
    // The translation whose file the next new editor opens; its maps folder serves the row dialog.
    QString TranslationFileToEdit;

    // The one row dialog at a time: the editor it works on (none while no dialog is open)
    // and what it does.
    QPointer<QWidget> CodeEditForm;
    enum EditMode { ChangeRow = 0, AddRow = 1, CopyRow = 2 };
    int CodeEditMode = ChangeRow;
    // The map file last chosen in a row dialog; emptied whenever an editor opens.
    QString LastBrowsedMapFile;
};

CodeEditorsState& CodeEditors();
void ResetCodeEditors();

// Makes and shows, without waiting, a new editor of FileToEdit; null when it cannot.
// Until one is set, nothing is opened.
void SetCodeEditBoxFactory(std::function<QWidget*()> factory);

// Brings forward the editor of the file (names compared without regard to case), or opens one.
void FindOpenCodeEditBox(const QString& fileName);
// The built-in editor of a translation's ID-code or type-code file.
void OpenCodeEditor(const QString& translationName, const QString& fileName);
