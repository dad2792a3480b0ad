// The map window on a real maps folder: a picture found without regard to case with its
// location cross, a missing picture, names that may not leave the folder, zoom steps, the
// pointer's map coordinates, and one window per translation and reference.
#include "FakeMainWindow.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/dispatch/DispatchState.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/DetailWindows.h"
#include "dialogs/MapBox.h"
#include "dialogs/MapReference.h"
#include "dialogs/MapView.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Builds real PNG bytes in memory, a filled picture with a frame and a middle line, so the map
// window loads genuine content.
QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 220, 255));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::darkGray, 3));
    painter.drawRect(40, 30, width - 80, height - 60);
    painter.drawLine(width / 2, 30, width / 2, height - 30);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class MapBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n");
        LoadLanguageFile();
    }
    // Closing every detail window keeps the next test's window count from starting with leftovers.
    void TearDown() override { DetailWindows::CloseAll(); }

    // Sets the dispatch fields that ShowMapBox reads. It returns null when no window was added,
    // either because a matching one was brought forward or because there is no reference.
    MapBox* Open(const QString& translation, const QString& reference)
    {
        DispatchState& current = Dispatch();
        current.CurrentTranslationFile = translation;
        current.CurrentMapName = reference;
        current.CurrentMapCaption = "Map";
        const qsizetype before = DetailWindows::OpenMapWindows().size();
        DetailWindows::ShowMapBox();
        if (DetailWindows::OpenMapWindows().size() == before)
            return nullptr;
        return DetailWindows::OpenMapWindows().last().data();
    }

    TempDataFolder folder;
    FakeMainWindow window;
};

TEST(MapReference, FieldsAndLocation)
{
    struct Row { QString text; QString file; qint32 x; qint32 y; bool location; };
    // Blank fields leave 0 and no location. One coordinate alone sets a location. Halves go to the
    // even number (12.5 gives 12, 13.5 gives 14). A non-numeric x becomes 0 while y = 7 still
    // counts, and a backslash path is kept whole.
    for (const Row& row : {Row{"plan.png", "plan.png", 0, 0, false}, Row{"plan.png/ / ", "plan.png", 0, 0, false},
                           Row{"plan.png/120/45", "plan.png", 120, 45, true}, Row{"plan.png/120", "plan.png", 120, 0, true},
                           Row{"plan.png/12.5/13.5", "plan.png", 12, 14, true}, Row{"c:\\maps\\a.png/x/7", "c:\\maps\\a.png", 0, 7, true}}) {
        const MapReference parsed = MapReference::Parse(row.text);
        EXPECT_EQ(parsed.FileName, row.file) << row.text.toStdString();
        EXPECT_EQ(parsed.X, row.x) << row.text.toStdString();
        EXPECT_EQ(parsed.Y, row.y) << row.text.toStdString();
        EXPECT_EQ(parsed.HasLocation, row.location) << row.text.toStdString();
    }
}

TEST(MapView, ZoomStepsStopAtTheirLimits)
{
    MapView view;
    view.SetFrame(600, 400, 20, 16, 16);
    view.SetPicture(300, 200);
    view.Layout();
    ASSERT_TRUE(view.SetZoom(100));
    // Steps until SetZoom refuses: the limits are 1000 and 20, and the offsets never go positive.
    while (view.SetZoom(view.CurrentZoom() + MapView::ZoomStep)) {
    }
    EXPECT_EQ(view.CurrentZoom(), 1000);
    while (view.SetZoom(view.CurrentZoom() - MapView::ZoomStep)) {
    }
    EXPECT_EQ(view.CurrentZoom(), 20);
    EXPECT_LE(view.Left(), 0);
    EXPECT_LE(view.Top(), 0);
}

TEST(MapView, ZoomKeepsTheMiddleAndNeverShowsPastTheCorner)
{
    MapView view;
    view.SetFrame(400, 320, 20, 16, 16);
    view.SetPicture(1000, 800);
    view.Layout();
    view.SetZoom(100);
    EXPECT_TRUE(view.HScrollShown());
    EXPECT_TRUE(view.VScrollShown());
    view.ScrollH(50);
    view.ScrollV(50);
    // Picture x under the view's middle (x = 200) at 100%; after zooming to 120% the same picture
    // point must stay within 1 px of the middle.
    const double middleX = (200 - view.Left()) / 1.0;
    view.SetZoom(120);
    EXPECT_NEAR((200 - view.Left()) / 1.2, middleX, 1.0);
    view.SetZoom(20);
    // At 20% the 1000 px picture is 200 px wide, narrower than the 400 px view, so the offset
    // returns to 0 and the horizontal bar goes.
    EXPECT_EQ(view.Left(), 0) << "narrower than the view: back to offset 0";
    EXPECT_FALSE(view.HScrollShown());
}

TEST_F(MapBoxTest, PictureFoundWithoutRegardToCaseAndMarked)
{
    // Folder and file name differ in case from the reference opened below.
    folder.Write("Maps/KDM/Plan.PNG", Png(900, 700));
    MapBox* box = Open("Kdm", "plan.png/120/45");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->PictureLoaded()) << box->PicturePath().toStdString();
    EXPECT_TRUE(box->CrossShown());
    EXPECT_EQ(box->View().CurrentZoom(), 100);
    // Joins the translation and the reference with a backslash.
    EXPECT_EQ(box->m_CompleteMapName, "Kdm\\plan.png/120/45");
    EXPECT_TRUE(box->windowTitle().startsWith("Map - "));
    // The cross sits at the map point shifted by the picture's offset in the view.
    EXPECT_EQ(box->View().CrossCenter(), QPoint(120 + box->View().Left(), 45 + box->View().Top()));

    box->SetZoom(200);
    // At 200% the pointer position 240, 90 halves to the map point 120, 45.
    box->ImagePic_MouseMove(240, 90);
    EXPECT_EQ(box->Panels[4]->text(), "X: 120");
    EXPECT_EQ(box->Panels[5]->text(), "Y: 45");
    box->ImagePic_DblClick();
    // Double-click copies the location part of a reference.
    EXPECT_EQ(QApplication::clipboard()->text(), "/120/45");

    box->Timer_Flash_Timer();
    EXPECT_TRUE(box->FlashRed()) << "the first tick makes the cross red";
}

TEST_F(MapBoxTest, MissingPictureOpensAnEmptyWindow)
{
    MapBox* box = Open("Kdm", "gone.png");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->PictureLoaded());
    EXPECT_FALSE(box->CrossShown());
    // The maps folder for the translation is created even when the picture is absent.
    EXPECT_TRUE(QFileInfo(folder.File("Maps/Kdm")).isDir());
    EXPECT_TRUE(box->windowTitle().endsWith("Maps/Kdm/gone.png"));
    // One '+' step takes 100% to 120%.
    box->AdjustZoom(u'+');
    EXPECT_EQ(box->View().CurrentZoom(), 120) << "zoom works on the empty picture";
    EXPECT_TRUE(SysLogEntries().isEmpty()) << "a missing map is not reported";
}

TEST_F(MapBoxTest, NamesThatWouldLeaveTheMapsFolderOpenNothing)
{
    folder.Write("secret.png", Png(50, 50));
    folder.Write("Maps/secret.png", Png(50, 50));
    // Three ways out of Maps/Kdm: ".." as translation, "Kdm/.." which resolves to Maps itself, and
    // ".." as reference. Each still opens a window, but with no picture, and text 5672 is logged.
    for (const auto& [translation, reference] : {std::pair<QString, QString>{"..", "secret.png"},
                                                 std::pair<QString, QString>{"Kdm/..", "secret.png"},
                                                 std::pair<QString, QString>{"Kdm", ".."}}) {
        MapBox* box = Open(translation, reference);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->PictureLoaded()) << translation.toStdString() << " " << reference.toStdString();
        box->close();
    }
    EXPECT_TRUE(SysLogEntries().join('\n').contains(GetText(5672)));
}

TEST_F(MapBoxTest, OneWindowPerTranslationAndReference)
{
    folder.Write("Maps/Kdm/plan.png", Png(300, 200));
    ASSERT_NE(Open("Kdm", "plan.png/10/10"), nullptr);
    // Matching ignores case in both the translation and the reference.
    EXPECT_EQ(Open("KDM", "PLAN.png/10/10"), nullptr) << "the open window is brought forward";
    EXPECT_NE(Open("Other", "plan.png/10/10"), nullptr);
    EXPECT_NE(Open("Kdm", "plan.png/20/10"), nullptr);
    EXPECT_EQ(DetailWindows::OpenMapWindows().size(), 3);
    // An empty reference opens no window at all.
    EXPECT_EQ(Open("Kdm", ""), nullptr) << "no reference, no window";
}

TEST_F(MapBoxTest, DefaultZoomOutOfRangeOpensAtHundred)
{
    folder.Write("Maps/Kdm/plan.png", Png(300, 200));
    struct Row { const char* setting; int zoom; };
    // 10 and 250 are accepted; 5, 2000 and a non-numeric value fall back to 100.
    for (const Row& row : {Row{"10", 10}, Row{"5", 100}, Row{"2000", 100}, Row{"big", 100}, Row{"250", 250}}) {
        folder.Write("Settings/Quelvar.INI", QByteArray("[General]\r\nLanguage=044\r\nDefaultZoom=") + row.setting + "\r\n");
        MapBox* box = Open("Kdm", "plan.png");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->View().CurrentZoom(), row.zoom) << row.setting;
        box->close();
        // Emptied so the next row's Open finds no matching window.
        DetailWindows::OpenMapWindows().clear();
    }
}

TEST_F(MapBoxTest, Screenshot)
{
    folder.Write("Maps/Kdm/plan.png", Png(900, 700));
    MapBox* box = Open("Kdm", "plan.png/450/350");
    ASSERT_NE(box, nullptr);
    // One flash tick first, so the screenshot shows the cross red.
    box->Timer_Flash_Timer();
    const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots/";
    QDir().mkpath(shots);
    EXPECT_TRUE(box->grab().save(shots + "MapBox.png"));
}

}  // namespace
