/*
 * Checks the model that shows each port as a top node, its protocol slots below it and the
 * translations named for each slot below those, and also the tree built from a flat list by
 * RebuildFromLink. Each fixture test starts from a reset reception state and a temporary data
 * folder holding two translations and three port files. It then reconciles the port translations
 * and rebuilds the tree, so every test begins with the same three ports. Paths join node texts
 * with backslashes, and FindPath must match each text exactly, including its case.
 */
#include "mainwindow/tree/TranslationTreeModel.h"

#include "ReceptionReset.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/events/ProtocolSlots.h"
#include "intake/translations/TranslationState.h"
#include "ports/PortComposition.h"
#include "ports/port/PortRegistry.h"
#include "ports/TranslationRefresh.h"

#include <QBrush>
#include <gtest/gtest.h>

namespace {

class TranslationTreeModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting first keeps ports and translations left by an earlier test out of this one;
        // TearDown resets again for the next test.
        ResetReception();
        for (const char* name : {"Objects", "Extra"}) {
            // Both translations get the same two ID codes and one type code, so they differ only
            // by name.
            data.Write(QStringLiteral("Settings/%1.IDCode").arg(name), "1001;Bank;0\r\n1002;Shop;0\r\n");
            data.Write(QStringLiteral("Settings/%1.TypeCode").arg(name), "BA;3;Burglary;\r\n");
        }
        // PortA lists Objects for Text and both translations for SIA, giving it two slot nodes,
        // while PortC's empty Translate section leaves it with no children.
        WritePort("PortA", "Reception", "Text=Objects\r\nSIA=Objects,Extra\r\n");
        WritePort("PortB", "Backup", "Text=Objects\r\n");
        WritePort("PortC", "Idle", "");
        // The files must be written before the ports are created from them, and the translations
        // reconciled before Rebuild, so the tree reflects both.
        CreatePorts();
        ReconcilePortTranslations(true);
        tree.Rebuild();
    }
    void TearDown() override { ResetReception(); }

    void WritePort(const QString& name, const QByteArray& description, const QByteArray& translate) const
    {
        // The description becomes the text in parentheses on the port node, as in "PortA
        // (Reception)".
        data.Write("Settings/" + name + ".ini", "[General]\r\nPortType=TCPC\r\nMessageFormat=2\r\nPortDescription=" +
                                                    description + "\r\n[Translate]\r\n" + translate);
    }
    // Every node as "path=image", in the order of the rows.
    QStringList Images(const QModelIndex& parent = QModelIndex()) const
    {
        QStringList images;
        // Pre-order recursion: each node is listed before its children, so the list follows the
        // order of the rows top to bottom.
        for (int row = 0; row < tree.rowCount(parent); ++row) {
            const QModelIndex node = tree.index(row, 0, parent);
            images << TranslationTreeModel::FullPath(node) + "=" +
                          QString::number(node.data(TranslationTreeModel::ImageRole).toInt());
            images << Images(node);
        }
        return images;
    }

    TempDataFolder data;
    TranslationTreeModel tree;
};

TEST_F(TranslationTreeModelTest, PortsSlotsAndTranslations)
{
    ASSERT_EQ(tree.rowCount(), 3);
    const QModelIndex portA = tree.index(0, 0);
    EXPECT_EQ(portA.data().toString(), "PortA (Reception)");
    // Slots sorted by text under their port.
    ASSERT_EQ(tree.rowCount(portA), 2);
    EXPECT_EQ(tree.index(0, 0, portA).data().toString(), "SIA");
    EXPECT_EQ(tree.index(0, 0, portA).data(TranslationTreeModel::SlotRole).toInt(), ProtocolSlots::SIA);
    // Translations under a slot keep their listed order, so Objects is row 0 and Extra row 1, not
    // alphabetical.
    EXPECT_EQ(tree.index(1, 0, tree.index(0, 0, portA)).data().toString(), "Extra");
    EXPECT_EQ(tree.rowCount(tree.index(2, 0)), 0);
    EXPECT_FALSE(tree.index(0, 0).data(Qt::DecorationRole).isValid());

    const QModelIndex found = tree.FindPath("PortB (Backup)\\Text\\Objects");
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(found.parent().parent(), tree.index(1, 0));
    // Each must fail: the empty path, the wrong case, a slot this port lacks, and a port text cut
    // short.
    for (const char* missing : {"", "PortB (Backup)\\Text\\objects", "PortB (Backup)\\SIA\\Objects", "PortB"})
        EXPECT_FALSE(tree.FindPath(missing).isValid()) << missing;
}

TEST_F(TranslationTreeModelTest, APathIsFoundUnderTheSecondOfTwoEqualPorts)
{
    // PortA now has only Text and PortB only SIA.
    WritePort("PortA", "Reception", "Text=Objects\r\n");
    WritePort("PortB", "Backup", "SIA=Extra\r\n");
    ReconcilePortTranslations(false);
    // Two port nodes of one text; only the second has the slot.
    PortData().Ports[1]->m_PortName = "PortA";
    PortData().Ports[1]->m_PortDescription = "Reception";
    tree.Rebuild();
    const QModelIndex found = tree.FindPath("PortA (Reception)\\SIA\\Extra");
    ASSERT_TRUE(found.isValid());
    // Row 1 shows the search went on past the first port of that text instead of failing there.
    EXPECT_EQ(found.parent().parent().row(), 1);
}

TEST_F(TranslationTreeModelTest, OverdueTranslationMarksItsNodesAndTheirAncestors)
{
    EXPECT_TRUE(TranslationTreeModel::OverdueTranslations(TranslationData().Translations).isEmpty());
    // Marking one ID code of Objects overdue is enough to make the whole translation overdue.
    FindTranslation("Objects")->m_IdCodes.At(1)->m_AliveTestIntervalHasExceeded = true;
    const QSet<QString> overdue = TranslationTreeModel::OverdueTranslations(TranslationData().Translations);
    // The set holds the name in lower case: "Objects" gives "objects".
    EXPECT_EQ(overdue, QSet<QString>({"objects"}));
    tree.SetAliveTestImages(overdue);
    // Every node named Objects and all its ancestors get 5. Extra and PortC, which have no overdue
    // node below them, keep 8. SIA under PortA gets 5 because Objects is one of its children.
    EXPECT_EQ(Images(), QStringList({"PortA (Reception)=5", "PortA (Reception)\\SIA=5",
                                     "PortA (Reception)\\SIA\\Objects=5", "PortA (Reception)\\SIA\\Extra=8",
                                     "PortA (Reception)\\Text=5", "PortA (Reception)\\Text\\Objects=5",
                                     "PortB (Backup)=5", "PortB (Backup)\\Text=5", "PortB (Backup)\\Text\\Objects=5",
                                     "PortC (Idle)=8"}));
    // An empty set returns every node to 8.
    tree.SetAliveTestImages({});
    for (const QString& image : Images())
        EXPECT_TRUE(image.endsWith("=8")) << image.toStdString();
}

TEST_F(TranslationTreeModelTest, NodesTakeTheListBackgroundWhenOneIsSet)
{
    EXPECT_FALSE(tree.index(0, 0).data(Qt::BackgroundRole).isValid());
    // The value 0x0000FF comes back as QColor(255, 0, 0): its low byte is read as red.
    Config().ListBackColor = 0x0000FF;
    // The colour is used only while the Given flag is set, and the tree is rebuilt so that the
    // nodes pick it up.
    Config().ListBackColorGiven = true;
    tree.Rebuild();
    EXPECT_EQ(tree.index(0, 0, tree.index(0, 0)).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
}

}  // namespace

namespace {

TEST(TranslationTreeModelLink, BuildsTheServersTreeWithSortedSecondLevel)
{
    TempDataFolder data;
    TranslationTreeModel tree;
    // Depth is the count of leading backslashes, and each entry goes under the latest entry one
    // level up: Z gets C and B, and D gets the last C. The second level is shown sorted (D before
    // Z), while the third keeps insertion order (C before B).
    tree.RebuildFromLink({"A", "\\Z", "\\\\C", "\\\\B", "\\D", "\\\\C"});
    ASSERT_EQ(tree.rowCount(), 1);
    const QModelIndex a = tree.index(0, 0);
    ASSERT_EQ(tree.rowCount(a), 2);
    EXPECT_EQ(tree.index(0, 0, a).data().toString(), "D");
    EXPECT_EQ(tree.index(1, 0, a).data().toString(), "Z");
    const QModelIndex z = tree.index(1, 0, a);
    EXPECT_EQ(tree.index(0, 0, z).data().toString(), "C");
    EXPECT_EQ(tree.index(1, 0, z).data().toString(), "B");
    EXPECT_EQ(TranslationTreeModel::FullPath(tree.FindPath("A\\Z\\B")), "A\\Z\\B");
    // By text, the first added wins although the sorted tree shows the other first.
    EXPECT_EQ(TranslationTreeModel::FullPath(tree.FindLinkNodeText("C")), "A\\Z\\C");
}

}  // namespace
