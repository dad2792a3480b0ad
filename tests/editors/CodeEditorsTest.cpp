// One editor per translation file, whatever the letter case of its name; a new editor's slot
// is the number of editors of other files.
#include "TestSupport.h"

#include "editors/CodeEditors.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(CodeEditors, OneEditorPerFile)
{
    ResetCodeEditors();
    std::vector<std::unique_ptr<QWidget>> editors;
    QStringList opened;
    SetCodeEditBoxFactory([&] {
        editors.push_back(std::make_unique<QWidget>());
        opened << QStringLiteral("%1@%2").arg(CodeEditors().FileToEdit).arg(CodeEditors().CodeEditorCount);
        return editors.back().get();
    });
    FindOpenCodeEditBox("Main.IDC");
    editors.front()->setWindowState(Qt::WindowMinimized);
    FindOpenCodeEditBox("main.idc");
    EXPECT_FALSE(editors.front()->windowState() & Qt::WindowMinimized);
    FindOpenCodeEditBox("Types.TYC");
    FindOpenCodeEditBox("Other.IDC");
    EXPECT_EQ(opened, QStringList({"Main.IDC@0", "Types.TYC@1", "Other.IDC@2"}));

    // A closed editor frees its file and its slot.
    editors.front().reset();
    FindOpenCodeEditBox("MAIN.IDC");
    EXPECT_EQ(opened.last(), "MAIN.IDC@2");
    SetCodeEditBoxFactory({});
    ResetCodeEditors();
}

}  // namespace
