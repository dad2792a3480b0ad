/*
 * Drives the Tobrel_Main simulator window through child widgets found by object name. It checks
 * what the window shows, what it writes to Tobrel.ini and what reaches a TCP peer or a
 * pseudo-terminal. Each test gets a fresh fixture: a temporary program folder whose Tobrel.ini
 * selects TCP on a held port, and user-scope QSettings redirected to another temporary folder.
 * Load builds the window on that folder and expects Form_Load to succeed. Tests then click, type
 * or emit signals and inspect the simulator through Sim(). Closing a window writes the settings
 * that a later Load reads back.
 */
#include "SimulatorTestSupport.h"
#include "SocketReading.h"
#include "HeldTcpPort.h"
#include "TestSupport.h"

#include "simulator/SimulatorMode.h"
#include "simulator/Tobrel_Main.h"

#include "platform/Wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>
#include <gtest/gtest.h>

#include <cstdlib>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// Upper bound in milliseconds given to Wait::Until while a test waits for the simulator's data
// socket to report a connection.
constexpr int WaitMs = 5000;

// Screenshots for a person to look at, in the build folder; never compared.
void SaveScreenshot(QWidget& window, const QString& name)
{
    // The folder is resolved from the test binary's own folder, so the images stay inside the
    // build tree; mkpath also succeeds when the folder already exists.
    const QString folder = QCoreApplication::applicationDirPath() + "/../artefacts";
    QDir().mkpath(folder);
    window.grab().save(folder + "/" + name + ".png");
}

// A program folder with a "Tobrel.ini" in TCP mode on a free port, and the per-user settings
// (the window position) in a folder of its own.
struct Tobrel_MainTest : ::testing::Test {
    void SetUp() override
    {
        // Set before any window is built, so window-position keys go to this test's own temporary
        // folder and every test starts with none stored.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
        // Cached so tests can format the number into titles, ini section names and connect calls.
        port = heldPort.Number();
        // Replaces the whole file, so a test needing other comms settings calls WriteIni again
        // after SetUp.
        WriteIni("[Comms]\r\nPortType=1\r\nLocalPort=" + QByteArray::number(port) + "\r\n");
    }

    void WriteIni(const QByteArray& text)
    {
        QFile file(programFolder.filePath("Tobrel.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Unlike WriteIni, keeps the Comms section from SetUp and adds more sections after it.
    void AppendIni(const QByteArray& text)
    {
        QFile file(programFolder.filePath("Tobrel.ini"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(text);
    }
    QByteArray ReadIni() const
    {
        QFile file(programFolder.filePath("Tobrel.ini"));
        // A file that cannot be opened reads as an empty array, so it compares equal to an empty
        // file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The window is returned even when Form_Load fails; the failure is only a non-fatal
    // expectation, so a test that wants failure builds the window itself.
    std::unique_ptr<Tobrel_Main> Load()
    {
        auto window = std::make_unique<Tobrel_Main>(programFolder.path());
        EXPECT_TRUE(window->Form_Load());
        return window;
    }

    template <typename Widget>
    static Widget* Find(Tobrel_Main& window, const char* name)
    {
        // The lookup is by object name over all descendants; a miss is reported with the name and
        // null is returned.
        Widget* widget = window.findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QStringList Items(QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    static void ChooseMode(Tobrel_Main& window, int mode)
    {
        // The mode value is the suffix of the radio button's name; ModeRsm02 is saved as
        // Option_ProtocolType=4, so it clicks Option_ProtocolType_4.
        Find<QRadioButton>(window, QStringLiteral("Option_ProtocolType_%1").arg(mode).toLatin1())->click();
    }

    QTemporaryDir programFolder;
    QTemporaryDir userSettings;
    HeldTcpPort heldPort;
    // Zero until SetUp copies the held port's number.
    int port = 0;
};

TEST_F(Tobrel_MainTest, StartsListeningWithItsPortInTheTitleAndTheDefaults)
{
    auto window = Load();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tobrel (TCP port %1)").arg(port));
    EXPECT_EQ(window->PortText(), QString::number(port));
    EXPECT_EQ(window->Sim().Mode(), ModeKdm600);
    EXPECT_TRUE(Find<QRadioButton>(*window, "Option_ProtocolType_0")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(*window, "Check_WrapWithSTXETX")->isChecked());
    for (const char* name : {"Check_Delay", "Check_ShowLast", "Check_DebugInHex", "Check_DestroyPackets", "Check_CutPackets",
                             "Check_Split", "Check_SendDoublePackets", "Check_Speech", "Check_CLID", "Check_TestMsg",
                             "Check_Stream"})
        EXPECT_FALSE(Find<QCheckBox>(*window, name)->isChecked()) << name;
    QComboBox* type = Find<QComboBox>(*window, "Combo_Type");
    // KDM600 mode fills the type list with 21 entries and the line-card list with 36 entries, and
    // selects the first entry of each.
    EXPECT_EQ(type->count(), 21);
    EXPECT_EQ(type->currentText(), "30/Robofon");
    QComboBox* lineCard = Find<QComboBox>(*window, "Combo_LineCard");
    EXPECT_EQ(lineCard->count(), 36);
    EXPECT_EQ(lineCard->currentText(), "0:1");
    // Never placed before: the middle of the screen, not its corner.
    const QRect screen = window->screen()->availableGeometry();
    // A tolerance of one pixel allows for integer rounding when the centre of an odd-sized
    // rectangle is computed.
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(window->frameGeometry().center().y() - screen.center().y()), 1);
    window->show();
    SaveScreenshot(*window, "Tobrel_Main_KDM600");
}

TEST_F(Tobrel_MainTest, ModeSwitchShowsTheFieldsOfTheMode)
{
    auto window = Load();
    window->show();
    QComboBox* type = Find<QComboBox>(*window, "Combo_Type");
    // The type is picked while still in KDM600 mode; the checks after the switch show the entry
    // that Googol T1 mode selects.
    type->setCurrentIndex(4);
    ChooseMode(*window, ModeGoogolT1);
    EXPECT_EQ(window->Sim().Mode(), ModeGoogolT1);
    EXPECT_EQ(type->currentText(), "15/Contact ID");
    EXPECT_TRUE(Find<QComboBox>(*window, "Combo_LineCard")->isHidden());
    EXPECT_TRUE(Find<QCheckBox>(*window, "Check_Speech")->isEnabled());

    ChooseMode(*window, ModeText);
    // Text mode hides the type list; the next mode switch then shows the list's first entry.
    EXPECT_TRUE(type->isHidden());
    EXPECT_FALSE(Find<QCheckBox>(*window, "Check_WrapWithSTXETX")->isHidden());
    EXPECT_FALSE(Find<QLineEdit>(*window, "Text_Text")->isHidden());
    EXPECT_FALSE(Find<QCheckBox>(*window, "Check_Speech")->isEnabled());
    SaveScreenshot(*window, "Tobrel_Main_Text");

    // Nothing was remembered while the list was hidden: the first entry.
    ChooseMode(*window, ModeRsm02);
    EXPECT_EQ(type->currentText(), "0/Internt systemlarm");
    // RSM-02 relabels the shared field label and enables the Enq button.
    EXPECT_EQ(Find<QLabel>(*window, "Label_0")->text(), "Kort:");
    EXPECT_TRUE(Find<QPushButton>(*window, "Command_Enq")->isEnabled());
    SaveScreenshot(*window, "Tobrel_Main_RSM-02");

    ChooseMode(*window, ModeGsm);
    EXPECT_EQ(Find<QGroupBox>(*window, "Frame_3")->title(), "Mobile Originator");
    EXPECT_EQ(Find<QLabel>(*window, "Label_Text")->text(), "MO:");
    EXPECT_FALSE(Find<QPushButton>(*window, "Command_CLIP")->isHidden());
    EXPECT_FALSE(Find<QPushButton>(*window, "Command_Enq")->isEnabled());
    Find<QLineEdit>(*window, "Text_Text")->setText("0701234567");
    // The CLIP caption is rebuilt as the MO text changes: the number in quotes, followed by
    // ",129".
    EXPECT_EQ(Find<QPushButton>(*window, "Command_CLIP")->text(), "Send +CLIP:\"0701234567\",129");
    SaveScreenshot(*window, "Tobrel_Main_GSM");

    ChooseMode(*window, ModeXml);
    EXPECT_FALSE(Find<QLineEdit>(*window, "Text_XML_4")->isHidden());
    EXPECT_TRUE(Find<QLineEdit>(*window, "Text_Text")->isHidden());
    SaveScreenshot(*window, "Tobrel_Main_XML");
}

TEST_F(Tobrel_MainTest, ChosenLineCardIsStoredAtOnceAndChosenAgainOnEnteringTheMode)
{
    auto window = Load();
    QComboBox* lineCard = Find<QComboBox>(*window, "Combo_LineCard");
    lineCard->setCurrentIndex(13);
    // setCurrentIndex does not emit activated, which only a user choice raises, so the signal is
    // emitted by hand to reach the handler that writes the ini at once.
    emit lineCard->activated(13);
    EXPECT_TRUE(ReadIni().contains("Combo_RackKort=13"));
    ChooseMode(*window, ModeRsm02);
    // RSM-02 selects the first line card, so the index stored in the ini is the only way back to
    // 13.
    EXPECT_EQ(lineCard->currentIndex(), 0);
    ChooseMode(*window, ModeKdm600);
    // Index 13 read back from the ini is shown as "2:2"; index 0 is "0:1" and index 5 is "1:2".
    EXPECT_EQ(lineCard->currentText(), "2:2");
}

TEST_F(Tobrel_MainTest, EnterRemembersACodeOnceAndXRemovesIt)
{
    auto window = Load();
    window->show();
    QComboBox* codes = Find<QComboBox>(*window, "Combo_AlarmCode");
    codes->setEditText("1234");
    QTest::keyClick(codes->lineEdit(), Qt::Key_Return);
    // A second Return with the same text must not add a duplicate entry.
    QTest::keyClick(codes->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Items(codes), QStringList{"1234"});
    codes->setEditText("");
    // An empty text is never added.
    QTest::keyClick(codes->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Items(codes), QStringList{"1234"});

    QPushButton* remove = Find<QPushButton>(*window, "Command_RemoveAlarmCode");
    codes->setEditText("999");
    // Removing a text that is not in the list changes nothing, not even the edit text.
    remove->click();
    EXPECT_EQ(Items(codes), QStringList{"1234"});
    EXPECT_EQ(codes->currentText(), "999");
    codes->setEditText("1234");
    // Removing a listed text drops the item and clears the edit field.
    remove->click();
    EXPECT_TRUE(Items(codes).isEmpty());
    EXPECT_EQ(codes->currentText(), "");
}

TEST_F(Tobrel_MainTest, SendTakesTheFieldsOfTheWindow)
{
    auto window = Load();
    QTcpSocket station;
    station.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    // Sending before the simulator accepts the connection would leave no peer, so the test first
    // waits for the connected state.
    ASSERT_TRUE(Wait::Until(
        [&] { return window->Sim().Link().Winsock_Data().State() == Winsock::sckConnected; }, WaitMs));
    Find<QComboBox>(*window, "Combo_AlarmCode")->setEditText("1234");
    Find<QComboBox>(*window, "Combo_Expanded")->setEditText("ABC");
    Find<QComboBox>(*window, "Combo_LineCard")->setCurrentIndex(5);  // 1:2
    Find<QCheckBox>(*window, "Check_ShowLast")->setChecked(true);
    Find<QPushButton>(*window, "Command_Send")->click();
    // One telegram is 26 bytes; the expected bytes are the same KDM600 telegram that
    // TrafficLogTest formats.
    EXPECT_EQ(ReceiveAtLeast(station, 26),
              Hex("02 20 20 54 41 42 43 20 20 20 20 20 20 20 12 30 31 32 33 34 20 20 20 20 03 11"));
    QListView* list = Find<QListView>(*window, "List_Debug");
    // With ShowLast ticked, the single log line is also made the current row of the list.
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->currentIndex().row(), 0);
    window->show();
    SaveScreenshot(*window, "Tobrel_Main_Sent");
}

// The window follows what its simulator tells: off while mode 5 waits for the XML exchange, on
// after, and the simulator's warning shown (on the standard error output without a screen).
TEST_F(Tobrel_MainTest, ModeFiveTurnsTheWindowOffWhileSendingAndShowsTheWarning)
{
    auto window = Load();
    ChooseMode(*window, ModeXml);
    QTcpServer xmlReceiver;
    ASSERT_TRUE(xmlReceiver.listen(QHostAddress::LocalHost, 0));
    QList<bool> enabledWhileSending;
    // Records the window's enabled state at the moment the simulator connects to the XML receiver,
    // which happens inside the Send click.
    QObject::connect(&xmlReceiver, &QTcpServer::newConnection, [&] {
        QTcpSocket* peer = xmlReceiver.nextPendingConnection();
        enabledWhileSending << window->isEnabled();
        QObject::connect(peer, &QTcpSocket::readyRead, [peer] {
            // Closing the connection after the closing tag ends the exchange, which lets the click
            // return.
            if (peer->readAll().endsWith("</larmtelegram>"))
                peer->disconnectFromHost();
        });
    });
    window->Sim().SetXmlServer(QStringLiteral("127.0.0.1:%1").arg(xmlReceiver.serverPort()));
    Find<QPushButton>(*window, "Command_Send")->click();
    // Exactly one connection was accepted, and the window was disabled at that moment.
    EXPECT_EQ(enabledWhileSending, QList<bool>{false});
    EXPECT_TRUE(window->isEnabled());

    // Connecting to this held port is expected to fail, which produces the warning checked below.
    const HeldTcpPort refusing;
    const QString address = QStringLiteral("127.0.0.1:%1").arg(refusing.Number());
    window->Sim().SetXmlServer(address);
    ::testing::internal::CaptureStderr();
    Find<QPushButton>(*window, "Command_Send")->click();
    const std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Tobrel: XML socket could not be opened (" + address.toStdString() + ")!"),
              std::string::npos)
        << shown;
    // A failed XML connection must still turn the window back on.
    EXPECT_TRUE(window->isEnabled());
}

// A line wider than the list is cut there; resting the pointer on it shows all of it.
TEST_F(Tobrel_MainTest, LongTrafficLineIsReadableInFullAsTheRowsToolTip)
{
    auto window = Load();
    window->show();
    QListView* list = Find<QListView>(*window, "List_Debug");
    ASSERT_NE(list, nullptr);
    // Lines are added directly to the traffic log, with no network, and the list shows them
    // through its model.
    window->Sim().Traffic().Add(TcpSent, {}, "short");
    const QByteArray longText = QByteArray(300, 'x') + "END";
    window->Sim().Traffic().Add(TcpSent, {}, longText);
    const QModelIndex row = list->model()->index(1, 0);
    const QString line = list->model()->data(row, Qt::DisplayRole).toString();
    ASSERT_TRUE(line.endsWith("END"));
    // Without this precondition the line might fit, no tooltip would be required, and the test
    // would pass without checking anything.
    ASSERT_LT(list->viewport()->width(), list->fontMetrics().horizontalAdvance(line)) << "the line fits; nothing to show";

    const QRect rect = list->visualRect(row);
    // A tooltip help event at the row's centre, given in viewport and in global coordinates, as Qt
    // delivers it for a resting pointer.
    QHelpEvent help(QEvent::ToolTip, rect.center(), list->viewport()->mapToGlobal(rect.center()));
    QCoreApplication::sendEvent(list->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), line);
    // Hides the tooltip so it does not carry over into later tests.
    QToolTip::hideText();
}

TEST_F(Tobrel_MainTest, StreamSendsNewCodesWhileTicked)
{
    auto window = Load();
    QTcpSocket station;
    station.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(Wait::Until(
        [&] { return window->Sim().Link().Winsock_Data().State() == Winsock::sckConnected; }, WaitMs));
    QCheckBox* stream = Find<QCheckBox>(*window, "Check_Stream");
    stream->setChecked(true);
    // Three telegrams of 26 bytes each must arrive before streaming is turned off.
    const QByteArray received = ReceiveAtLeast(station, 3 * 26);
    stream->setChecked(false);
    ASSERT_GE(received.size(), 3 * 26);
    // Alarm codes at positions 17 to 24: counter digits, a digit 2 to 8, then 15.
    for (int i = 0; i < 3; ++i) {
        // Offset 16 is the 17th byte of the i-th telegram; the 8 bytes are five counter digits,
        // one digit, then "15".
        const QByteArray code = received.mid(i * 26 + 16, 8);
        // The counter starts at zero for the first telegram, so the second telegram's code starts
        // with "00001".
        EXPECT_TRUE(code.startsWith(QByteArray::number(i).rightJustified(5, '0'))) << code.constData();
        EXPECT_TRUE(code.endsWith("15"));
        EXPECT_GE(code.at(5), '2');
        EXPECT_LE(code.at(5), '8');
    }
}

TEST_F(Tobrel_MainTest, CloseSavesTheSettingsAndTheNextStartRestoresThem)
{
    {
        auto window = Load();
        ChooseMode(*window, ModeRsm02);
        Find<QCheckBox>(*window, "Check_Delay")->setChecked(true);
        Find<QCheckBox>(*window, "Check_TestMsg")->setChecked(true);
        QComboBox* codes = Find<QComboBox>(*window, "Combo_AlarmCode");
        for (const char* code : {"1", "22", "333"}) {
            codes->setEditText(code);
            QTest::keyClick(codes->lineEdit(), Qt::Key_Return);
        }
        codes->setEditText("22");
        Find<QLineEdit>(*window, "Text_Text")->setText("+4670");
        // Each field is changed away from its default so that restoring it after the restart can
        // be seen.
        Find<QLineEdit>(*window, "Text_XML_1")->setText("secret");
        window->setGeometry(100, 120, 900, 700);
        // Closing is what writes the ini and the user settings; the block scope then destroys the
        // window before anything is read.
        window->close();
    }
    const QByteArray ini = ReadIni();
    EXPECT_TRUE(ini.contains("Option_ProtocolType=4"));
    // Every code is followed by a 0xFF byte, the last one included.
    EXPECT_TRUE(ini.contains("Combo_AlarmCode=1\xFF" "22\xFF" "333\xFF"));
    EXPECT_TRUE(ini.contains("Combo_Type=0/Internt systemlarm"));
    // The test-message tick is never written, so it always starts unticked.
    EXPECT_FALSE(ini.contains("Check_TestMsg"));
    // The window position is expected under a group named after the port, in settings whose
    // organisation and application names are both the test binary's base name.
    QSettings user(QSettings::NativeFormat, QSettings::UserScope,
                   QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                   QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_TRUE(user.contains(QStringLiteral("Settings_%1/Tobrel_Main_Left").arg(port)));

    auto again = Load();
    EXPECT_EQ(again->Sim().Mode(), ModeRsm02);
    EXPECT_TRUE(Find<QCheckBox>(*again, "Check_Delay")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(*again, "Check_TestMsg")->isChecked());
    QComboBox* codes = Find<QComboBox>(*again, "Combo_AlarmCode");
    EXPECT_EQ(Items(codes), (QStringList{"1", "22", "333"}));
    EXPECT_EQ(codes->currentText(), "22");
    EXPECT_EQ(Find<QLineEdit>(*again, "Text_Text")->text(), "+4670");
    EXPECT_EQ(Find<QLineEdit>(*again, "Text_XML_1")->text(), "secret");
    EXPECT_EQ(Find<QComboBox>(*again, "Combo_Type")->currentText(), "0/Internt systemlarm");
    // The exact geometry from before the close is restored.
    EXPECT_EQ(again->geometry(), QRect(100, 120, 900, 700));
}

TEST_F(Tobrel_MainTest, MinimisedAtExitKeepsThePositionStoredBefore)
{
    {
        auto window = Load();
        window->setGeometry(50, 60, 800, 650);
        window->close();
    }
    {
        auto window = Load();
        window->setGeometry(300, 300, 820, 660);
        // A window minimised at close keeps the position stored by the first run, so the third
        // start uses 50, 60, 800, 650.
        window->setWindowState(Qt::WindowMinimized);
        ASSERT_TRUE(window->isMinimized());
        window->close();
    }
    auto window = Load();
    EXPECT_EQ(window->geometry(), QRect(50, 60, 800, 650));
}

TEST_F(Tobrel_MainTest, StoredTypeStartsWithTheFirstEntry)
{
    // Per-port settings live in a section named General_ followed by the port; here the stored
    // type is "33/Franklin".
    AppendIni(QStringLiteral("[General_%1]\r\nOption_ProtocolType=0\r\nCombo_Type=33/Franklin\r\n").arg(port).toLatin1());
    auto window = Load();
    EXPECT_EQ(Find<QComboBox>(*window, "Combo_Type")->currentText(), "30/Robofon");
}

TEST_F(Tobrel_MainTest, APortInUseEndsTheStartWithoutWritingSettings)
{
    QTcpServer busy;
    // Listening on the port first makes the simulator's own listen fail in Form_Load.
    ASSERT_TRUE(busy.listen(QHostAddress::Any, static_cast<quint16>(port)));
    const QByteArray before = ReadIni();
    {
        // Built on the stack rather than through Load, because Load expects Form_Load to succeed.
        Tobrel_Main window(programFolder.path());
        EXPECT_FALSE(window.Form_Load());
        window.close();
    }
    // Byte-for-byte equal: a start that fails writes nothing, not even on close.
    EXPECT_EQ(ReadIni(), before);
}

TEST_F(Tobrel_MainTest, WithoutTcpSettingsItOpensSerialPortOneWithItsDefaults)
{
    int master = -1;
    int slave = -1;
    // The slave side's path is written as COM1's device, so the simulator opens a real terminal
    // device.
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // Replaces the TCP Comms section, so no port type or local port is configured.
    WriteIni("[SerialDevices]\r\nCOM1=" + QByteArray(ttyname(slave)) + "\r\n");
    {
        auto window = Load();
        EXPECT_EQ(window->windowTitle(), "Tobrel");
        EXPECT_TRUE(window->PortText().isEmpty());
        EXPECT_TRUE(window->Sim().Link().MSComm().PortOpen());
        // The default serial settings string: 9600 baud, odd parity, 8 data bits, 1 stop bit.
        EXPECT_EQ(window->Sim().Link().MSComm().Settings(), "9600,o,8,1");
        EXPECT_EQ(window->Sim().Link().MSComm().Handshaking(), 1);
        window->close();
        // Closing the window also closes the serial port.
        EXPECT_FALSE(window->Sim().Link().MSComm().PortOpen());
    }
    // With no TCP port the per-port section name ends with nothing after the underscore.
    EXPECT_TRUE(ReadIni().contains("[General_]"));
    close(master);
    close(slave);
}

}  // namespace
