/*
 * Keeps the editor bookkeeping in one state that is put back to its defaults when the station
 * state resets, plus the factory that makes new editors. FindOpenCodeEditBox drops entries whose
 * windows are gone, brings back a matching editor, or else records the file and its slot and calls
 * the factory.
 */
#include "editors/CodeEditors.h"

#include "core/settings/StationReset.h"

#include <algorithm>
#include <limits>

namespace {

CodeEditorsState Current;
std::function<QWidget*()> editorFactory;

const StateResetRegistration resetCodeEditorsRegistration(&ResetCodeEditors);

}  // namespace

CodeEditorsState& CodeEditors()
{
    return Current;
}

void ResetCodeEditors()
{
    Current = CodeEditorsState();
}

void SetCodeEditBoxFactory(std::function<QWidget*()> factory)
{
    editorFactory = std::move(factory);
}

void FindOpenCodeEditBox(const QString& fileName)
{
    std::erase_if(Current.OpenEditors, [](const auto& editor) { return editor.window.isNull(); });
    // The count ends as the number of live editors of other files, capped at qint16's maximum.
    // With editors of A and B open, opening C gives slot 2.
    Current.CodeEditorCount = 0;
    for (const CodeEditorsState::Editor& editor : Current.OpenEditors) {
        if (editor.m_FileName.compare(fileName, Qt::CaseInsensitive) == 0) {
            // The found editor is only taken out of its minimised state.
            editor.window->setWindowState(editor.window->windowState() & ~Qt::WindowMinimized);
            return;
        }
        if (Current.CodeEditorCount < std::numeric_limits<qint16>::max())
            ++Current.CodeEditorCount;
    }
    // Set before the factory runs, because the editor it makes is of FileToEdit.
    Current.FileToEdit = fileName;
    QWidget* window = editorFactory ? editorFactory() : nullptr;
    if (window)
        Current.OpenEditors.push_back({fileName, window});
}

void OpenCodeEditor(const QString& translationName, const QString& fileName)
{
    // Set first for the same reason: a new editor takes its translation from this state.
    CodeEditors().TranslationFileToEdit = translationName;
    FindOpenCodeEditBox(fileName);
}
