// Window positions in the per-user store: written, read back, cascaded, clamped to the screen.
#include "dialogs/FormPositions.h"
#include "mainwindow/layout/NewWindowPlacement.h"
#include "core/settings/StationReset.h"
#include "dialogs/FormPositions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using FormPositions::Twips;

// Sends user-scope native QSettings to a temporary folder and sets the organisation and
// application names, so a default QSettings uses that store and never the real one. TearDown
// clears the names again.
class FormPositionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        QCoreApplication::setOrganizationName("QuelvarTest");
        QCoreApplication::setApplicationName("Quelvar");
        window.setObjectName("CommentBox");
        // Stored values are in twips; a pixel value is twips divided by k. The initial 15 holds
        // only until SetUp runs.
        k = FormPositions::TwipsPerPixel(window);
        // Available geometry leaves out areas reserved by the desktop; the clamping checks compare
        // against it.
        screen = QGuiApplication::primaryScreen()->availableGeometry();
    }
    void TearDown() override
    {
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QString());
    }
    // Writes the four keys named after the object name "CommentBox", as text in twips.
    void Store(double left, double top, double width, double height)
    {
        QSettings settings;
        settings.setValue("Settings/CommentBox_Left", QString::number(left));
        settings.setValue("Settings/CommentBox_Top", QString::number(top));
        settings.setValue("Settings/CommentBox_Width", QString::number(width));
        settings.setValue("Settings/CommentBox_Height", QString::number(height));
    }

    QTemporaryDir store;
    QWidget window;
    double k = 15;
    QRect screen;
};

TEST_F(FormPositionsTest, SavedPositionComesBackAndFurtherWindowsCascade)
{
    window.resize(300, 200);
    window.move(40, 30);
    SaveFormPosition(window);
    QSettings settings;
    // Width is stored as pixels times k, rounded: 300 px at k = 15 gives "4500".
    EXPECT_EQ(settings.value("Settings/CommentBox_Width").toString(), QString::number(qRound(300 * k)));

    QWidget again;
    again.setObjectName("CommentBox");
    // The second argument is how many such windows are already open; with 0 the saved place comes
    // back unchanged.
    RestoreFormPosition(again, 0);
    EXPECT_EQ(again.pos(), QPoint(40, 30));
    EXPECT_EQ(again.size(), QSize(300, 200));
    // Two open already: 200 twips right of and below.
    QWidget third;
    third.setObjectName("CommentBox");
    RestoreFormPosition(third, 2);
    // The cascade is 100 twips per open window: with two open and k = 15, each axis moves
    // qRound(13.33) = 13 px.
    EXPECT_EQ(third.pos(), QPoint(40 + qRound(200 / k), 30 + qRound(200 / k)));
    EXPECT_EQ(third.size(), QSize(300, 200));
}

TEST_F(FormPositionsTest, FirstStartAndUnreadableValuesKeepTheWindowsOwn)
{
    window.resize(320, 240);
    window.move(10, 20);
    RestoreFormPosition(window, 0);
    EXPECT_EQ(window.size(), QSize(320, 240));
    // Never placed: the middle of the screen when no main window is shown, not its corner.
    EXPECT_EQ(window.geometry().center(), screen.center());

    QSettings settings;
    // An unreadable width is ignored and the window keeps its own 320, while the valid height of
    // 300·k twips still gives 300 px.
    settings.setValue("Settings/CommentBox_Width", "wide");
    settings.setValue("Settings/CommentBox_Height", QString::number(300 * k));
    // Flushes the values to the store before the restore reads them.
    settings.sync();
    RestoreFormPosition(window, 0);
    EXPECT_EQ(window.size(), QSize(320, 300));
}

// Every window the station opens without a stored place: over the main window, cascaded,
// and inside the screen even when the main window is near its edge.
TEST_F(FormPositionsTest, NewWindowsOpenCentredOverTheMainWindow)
{
    QWidget mainBox;
    mainBox.setObjectName("MainBox");
    // A shown window named MainBox is what new windows are centred over, using its frame geometry.
    mainBox.setGeometry(screen.left() + 100, screen.top() + 80, 500, 400);
    mainBox.show();
    window.resize(200, 100);
    RestoreFormPosition(window, 0);
    EXPECT_EQ(window.geometry().center(), mainBox.frameGeometry().center());

    QWidget second;
    second.setObjectName("CommentBox");
    second.resize(200, 100);
    RestoreFormPosition(second, 1);
    // One window already open: one cascade step of 100 twips, qRound(100 / k) px on each axis.
    EXPECT_EQ(second.pos(), window.pos() + QPoint(qRound(100 / k), qRound(100 / k)));

    // A window that nobody places is placed when it is first shown.
    NewWindowPlacement::Install();
    QWidget editor;
    editor.resize(220, 120);
    editor.show();
    EXPECT_EQ(editor.geometry().center(), mainBox.frameGeometry().center());

    // With the main window in the screen's corner, a 600×500 window centred over it would stick
    // out, so it must be clamped back inside.
    mainBox.move(screen.left(), screen.top());
    QWidget large;
    large.setObjectName("Setup");
    large.resize(600, 500);
    RestoreFormPosition(large, 0);
    EXPECT_TRUE(screen.contains(large.geometry())) << large.x() << "," << large.y();
    ResetStationState();
}

TEST_F(FormPositionsTest, AWindowBeyondTheScreenIsBroughtBackOntoIt)
{
    // The stored place lies 500 px beyond the bottom-right corner, converted to twips.
    Store((screen.right() + 500) * k, (screen.bottom() + 500) * k, 200 * k, 100 * k);
    RestoreFormPosition(window, 0);
    EXPECT_EQ(window.size(), QSize(200, 100));
    EXPECT_TRUE(screen.contains(window.geometry())) << window.x() << "," << window.y();

    // Larger than the screen in both directions: restoring must shrink the window to fit.
    Store(0, 0, (screen.width() + 400) * k, (screen.height() + 400) * k);
    RestoreFormPosition(window, 0);
    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());
}

TEST_F(FormPositionsTest, MinimisedWindowLeavesItsSavedPosition)
{
    // Values in twips; Left 150 is read back as "150" only if the save below leaves it alone.
    Store(150, 300, 4500, 3000);
    window.move(40, 30);
    // The window's own state, which every platform keeps: offscreen never minimises a shown window.
    window.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(window.isMinimized());
    // A minimised window saves nothing, so the stored place stays as it was.
    SaveFormPosition(window);
    QSettings settings;
    EXPECT_EQ(settings.value("Settings/CommentBox_Left").toString(), "150");

    // Not minimised, the same window saves where it is.
    window.setWindowState(Qt::WindowNoState);
    SaveFormPosition(window);
    EXPECT_NE(settings.value("Settings/CommentBox_Left").toString(), "150");
}

TEST(FormPositions, ClampAndCentre)
{
    // Twips fields are left, top, width and height.
    const Twips screen{0, 0, 10000, 8000};
    // Pushed back so the far edges touch the screen's: 10000 − 3000 = 7000 and 8000 − 2000 = 6000.
    EXPECT_EQ(FormPositions::ClampToScreen({9000, 7500, 3000, 2000}, screen), (Twips{7000, 6000, 3000, 2000}));
    EXPECT_EQ(FormPositions::ClampToScreen({-500, 100, 3000, 2000}, screen), (Twips{0, 100, 3000, 2000}));
    // Too large: shrunk to the screen's size and moved to 0, 0.
    EXPECT_EQ(FormPositions::ClampToScreen({100, 100, 12000, 9000}, screen), (Twips{0, 0, 10000, 8000}));
    // The input left and top are ignored: (10000 − 4000) / 2 = 3000 and (8000 − 2000) / 2 = 3000.
    EXPECT_EQ(FormPositions::Centred({1, 1, 4000, 2000}, 10000, 8000), (Twips{3000, 3000, 4000, 2000}));
    // Larger than the screen: at 0, 0.
    EXPECT_EQ(FormPositions::Centred({1, 1, 12000, 9000}, 10000, 8000), (Twips{0, 0, 12000, 9000}));
}

}  // namespace
