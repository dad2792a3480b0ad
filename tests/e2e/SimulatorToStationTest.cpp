// The station and the simulator together on 127.0.0.1. The station runs as its own process on
// a data folder of its own. The simulator sends only when its "Send" button is pressed, so its
// real window runs offscreen in this process, started from its own "Tobrel.ini", and the test
// fills the fields and presses the button as an operator would. The station's KDM600,
// GoogolT1, text and RSM-02 ports connect as TCP clients to the simulator's listening socket;
// for XML the simulator connects to the station's TCP server port named by XMLServer.
#include "HeldTcpPort.h"
#include "StationFixture.h"
#include "TestSupport.h"

#include "simulator/SimulatorMode.h"
#include "simulator/Tobrel_Main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Limit in milliseconds for every wait in this file: process start, port readiness, each stored
// event and the answers.
constexpr int WaitMs = 15000;

// What the operator types for the n-th telegram (0 or 1): ID code 1001, then 1002.
using FillFields = std::function<void(Tobrel_Main&, int)>;

// One row per protocol, used as the test parameter: simulatorMode selects the simulator's
// protocol, the port settings and fill set up both ends, and the remaining fields are what the
// station must answer and store for the two telegrams.
struct FormatCase {
    const char* name;
    int simulatorMode;
    QByteArray portSettings;    // the station port's [General] and [Translate] lines
    QByteArray windowSettings;  // lines of the simulator's General_<port>
    FillFields fill;
    QByteArray answers;  // what the station answers both telegrams with, in order
    // The stored fields of the n-th event.
    QString code[2];
    QString extraText[2];
    QString portDescription;
    QString lineCard;
    QString originator;
};

// Google Test finds this overload when it prints a parameter, so failure messages show only the
// case name instead of the raw fields.
void PrintTo(const FormatCase& format, std::ostream* os)
{
    *os << format.name;
}

// Finds a child widget by object name; a missing one is recorded as a test failure naming it, and
// nullptr is returned.
template <typename Widget>
Widget* Control(Tobrel_Main& window, const QString& name)
{
    Widget* widget = window.findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
}

void TypeAlarmCode(Tobrel_Main& window, const QString& code)
{
    // The code goes into the combo box's edit field as typed text, not as a chosen list entry.
    Control<QComboBox>(window, "Combo_AlarmCode")->setEditText(code);
}

void ChooseType(Tobrel_Main& window, const QString& entry)
{
    QComboBox* type = Control<QComboBox>(window, "Combo_Type");
    // findText returns -1 when the entry text does not match exactly, and setCurrentIndex(-1) then
    // leaves the combo box with no selection.
    type->setCurrentIndex(type->findText(entry));
}

QString Id(int n)
{
    // 0 gives "1001"; any other n gives "1002".
    return n == 0 ? QStringLiteral("1001") : QStringLiteral("1002");
}

// Both ID codes with the burglary type, priority 03.
QString Code(int n)
{
    // Code(0) is "10010312" and Code(1) is "10020312".
    return Id(n) + "0312";
}

const QByteArray TcpClient = "PortType=TCPC\r\nPortSetting=127.0.0.1\r\n";
// Every format's translation is named E2e, matching the E2e.IDCode and E2e.TypeCode files SetUp
// writes.
const QByteArray Translate = "[Translate]\r\nRobofon=E2e\r\nText=E2e\r\nSOSXMLMini=E2e\r\nAptusXMLMini=E2e\r\n";

QList<FormatCase> Cases()
{
    // The receipts the station is expected to send for the SOS XML Mini case, carrying each alarm
    // code with status 0.
    const QByteArray receipt1 = "<larmtelegramkvittens><larmid>10010312</larmid><status>0</status></larmtelegramkvittens>";
    const QByteArray receipt2 = "<larmtelegramkvittens><larmid>10020312</larmid><status>0</status></larmtelegramkvittens>";
    // Fields in order: name, mode, port settings, window settings, fill, answers, codes, extra
    // texts, port description, line card, originator.
    return {
        {"Kdm600", ModeKdm600, TcpClient + "PortDescription=KDM600 receiver\r\nMessageFormat=0\r\n", "",
         [](Tobrel_Main& window, int n) {
             TypeAlarmCode(window, Code(n));
             // The line card chosen here reappears in the expected description "KDM600 receiver
             // (1:3)" and line card "1:3".
             Control<QComboBox>(window, "Combo_LineCard")->setCurrentText("1:3");
         },
         "\x06\x06", {Code(0), Code(1)}, {"", ""}, "KDM600 receiver (1:3)", "1:3", ""},
        {"GoogolT1", ModeGoogolT1, TcpClient + "PortDescription=GoogolT1 receiver\r\nMessageFormat=1\r\n", "",
         [](Tobrel_Main& window, int n) {
             ChooseType(window, "11/Robofon");
             TypeAlarmCode(window, Code(n) + " Door open");
         },
         // Sequence 0 is answered with ACK alone, sequence 1 with ACK and 128 + 1.
         QByteArray("\x06\x06\x81"), {Code(0), Code(1)}, {"Door open", "Door open"}, "GoogolT1 receiver", "", ""},
        {"TextWithStxEtx", ModeText, TcpClient + "PortDescription=Text receiver\r\nMessageFormat=2\r\n",
         "Check_WrapWithSTXETX=1\r\n",
         [](Tobrel_Main& window, int n) { Control<QLineEdit>(window, "Text_Text")->setText(Code(n) + " Fire in hall"); },
         "", {Code(0), Code(1)}, {"Fire in hall", "Fire in hall"}, "Text receiver", "", ""},
        {"TextLines", ModeText,
         TcpClient + "PortDescription=Text receiver\r\nMessageFormat=2\r\nWrapWithSTXETX=0\r\n",
         "Check_WrapWithSTXETX=0\r\n",
         [](Tobrel_Main& window, int n) { Control<QLineEdit>(window, "Text_Text")->setText(Code(n) + " Fire in hall"); },
         "", {Code(0), Code(1)}, {"Fire in hall", "Fire in hall"}, "Text receiver", "", ""},
        {"Rsm02", ModeRsm02, TcpClient + "PortDescription=RSM receiver\r\nMessageFormat=4\r\n", "",
         [](Tobrel_Main& window, int n) {
             ChooseType(window, "1/Robofon");
             Control<QComboBox>(window, "Combo_LineCard")->setCurrentText("3");
             TypeAlarmCode(window, Code(n));
         },
         "\x06\x06", {Code(0), Code(1)}, {"RSM receiver (3)", "RSM receiver (3)"}, "RSM receiver (3)", "3", ""},
        {"SosAccessXmlMini", ModeXml, "PortType=TCPS\r\nPortDescription=XML receiver\r\nMessageFormat=6\r\n", "",
         [](Tobrel_Main& window, int n) {
             // Fields Text_XML_0 to Text_XML_4 in order; the first value, "sos", is the originator
             // the station must store.
             const QStringList values{"sos", "secret", "12", Code(n), "Fire in hall"};
             for (int k = 0; k < 5; ++k)
                 Control<QLineEdit>(window, QStringLiteral("Text_XML_%1").arg(k))->setText(values[k]);
         },
         receipt1 + receipt2, {Code(0), Code(1)}, {"Fire in hall", "Fire in hall"}, "XML receiver", "", "sos"},
        // Alarm code and extra text change places; the receipt still carries the alarm id.
        {"AptusXmlMini", ModeXml, "PortType=TCPS\r\nPortDescription=XML receiver\r\nMessageFormat=7\r\n", "",
         [](Tobrel_Main& window, int n) {
             // The fourth field, "Door 1001" or "Door 1002", comes back as the stored extra text
             // and as the receipt's larmid.
             const QStringList values{"aptus", "secret", "12", "Door " + Id(n), Code(n)};
             for (int k = 0; k < 5; ++k)
                 Control<QLineEdit>(window, QStringLiteral("Text_XML_%1").arg(k))->setText(values[k]);
         },
         "<larmtelegramkvittens><larmid>Door 1001</larmid><status>0</status></larmtelegramkvittens>"
         "<larmtelegramkvittens><larmid>Door 1002</larmid><status>0</status></larmtelegramkvittens>",
         {Code(0), Code(1)}, {"Door 1001", "Door 1002"}, "XML receiver", "", "aptus"},
    };
}

// The lines of the daily alarm files.
QStringList AlarmFileLines(const StationFixture& station)
{
    QStringList lines;
    // Only *.ALM files are read; SkipEmptyParts keeps a trailing CRLF from adding an empty line.
    for (const QFileInfo& file : QDir(station.Path() + "AlarmFiles").entryInfoList({"*.ALM"}, QDir::Files))
        lines += QString::fromLatin1(station.Read("AlarmFiles/" + file.fileName())).split("\r\n", Qt::SkipEmptyParts);
    return lines;
}

// Each parameter gets its own station process and data folder, plus a simulator window running in
// this test process.
class SimulatorToStation : public ::testing::TestWithParam<FormatCase> {
protected:
    void SetUp() override
    {
        // The simulator's user-scope settings go to a temporary folder for the length of the test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
        const FormatCase& format = GetParam();
        const bool xml = format.simulatorMode == ModeXml;
        simulatorPort = heldSimulatorPort.Number();

        // Removing PortKdm.ini leaves PortE2e.ini, written below, as the port file this test sets
        // up.
        QFile::remove(station.Path() + "Settings/PortKdm.ini");
        station.Write("Settings/E2e.IDCode", "FORMAT=1,4,5,2,7,2\r\n1001;Bank Main;0;;;;Cust A;;;\r\n"
                                             "1002;Town Hall;0;;;;Cust B;;;\r\n");
        station.Write("Settings/E2e.TypeCode", "12;4;Burglary;13\r\n13;2;Burglary restored;\r\n");
        // For XML the station listens on its own port and the simulator connects to it; for every
        // other format the station connects to the simulator's port.
        const quint16 stationPort = xml ? station.portNumber : simulatorPort;
        // For Kdm600 with simulator port 40000 this gives "[General]", the TCP client lines,
        // "PortDescription=KDM600 receiver", "MessageFormat=0" and "PortNumber=40000".
        QByteArray port = "[General]\r\n" + format.portSettings + "PortNumber=" + QByteArray::number(stationPort) + "\r\n";
        // The XML server is bound to loopback only, the address the simulator reaches it on.
        if (xml)
            port += "BindSocketToAddress=127.0.0.1\r\n";
        station.Write("Settings/PortE2e.ini", port + Translate);

        // The General_ section is keyed by the same number as LocalPort; Check_DebugInHex=1 writes
        // traffic as hex, which LinkAnswers decodes.
        WriteTobrelIni("[Comms]\r\nPortType=1\r\nLocalPort=" + QByteArray::number(simulatorPort) +
                       "\r\nXMLServer=127.0.0.1:" + QByteArray::number(station.portNumber) + "\r\n[General_" +
                       QByteArray::number(simulatorPort) + "]\r\nOption_ProtocolType=" +
                       QByteArray::number(format.simulatorMode) + "\r\nCheck_DebugInHex=1\r\n" + format.windowSettings);
        // The window reads Tobrel.ini from programFolder, so the file must already have been
        // written and closed at this point.
        window = std::make_unique<Tobrel_Main>(programFolder.path());
        ASSERT_TRUE(window->Form_Load());
        // Confirms Option_ProtocolType was taken up, so a wrong section name fails here rather
        // than during sending.
        ASSERT_EQ(window->Sim().Mode(), format.simulatorMode);

        // Started only after Form_Load, so a link format's client port has the simulator's
        // listening socket to connect to.
        quelvar.Start(StationFixture::Program(), {station.PathArgument()});
        ASSERT_TRUE(quelvar.process.waitForStarted(WaitMs));
        if (xml) {
            // The receipt is not read by the simulator; the test reads it off the same socket.
            Winsock& socket = window->Sim().Xml().Winsock_XML();
            // Every chunk that arrives is appended, so two receipts in separate reads build up
            // into the single expected byte string.
            QObject::connect(&socket, &Winsock::DataArrival, &socket, [this, &socket] { answers += socket.GetData(); });
            // The port logs its settings before it listens; only "opened" says it takes callers.
            const QRegularExpression opened(QStringLiteral("PortE2e: 'XML receiver' \\(.*\\) opened"));
            ASSERT_TRUE(Wait::Until([&] { return station.SysLog().contains(opened); }, WaitMs))
                << quelvar.process.readAllStandardError().toStdString();
        } else {
            // For link formats readiness is the simulator's data socket reaching the connected
            // state, meaning the station has dialled in.
            ASSERT_TRUE(Wait::Until(
                [&] { return window->Sim().Link().Winsock_Data().State() == Winsock::sckConnected; }, WaitMs))
                << quelvar.process.readAllStandardError().toStdString();
        }
    }

    void WriteTobrelIni(const QByteArray& text)
    {
        // The QFile closes when it goes out of scope, so the text is on disk before the window is
        // built.
        QFile file(programFolder.filePath("Tobrel.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // What the station sent back on the simulator's link, from its hexadecimal traffic lines.
    QByteArray LinkAnswers() const
    {
        QByteArray bytes;
        // Only received lines count; QByteArray::fromHex skips the spaces between hex pairs.
        for (const QString& line : window->Sim().Traffic().Lines()) {
            if (line.startsWith(QLatin1String("TCP Rx ")))
                bytes += QByteArray::fromHex(line.mid(16).toLatin1());
        }
        return bytes;
    }
    // XML answers come off the socket directly; all other formats come from the simulator's
    // traffic log.
    QByteArray Answers() const { return GetParam().simulatorMode == ModeXml ? answers : LinkAnswers(); }

    StationFixture station;
    StationProcess quelvar;
    QTemporaryDir programFolder;
    QTemporaryDir userSettings;
    HeldTcpPort heldSimulatorPort;
    quint16 simulatorPort = 0;
    std::unique_ptr<Tobrel_Main> window;
    QByteArray answers;
};

TEST_P(SimulatorToStation, EachTelegramIsAnsweredAndStoredOnce)
{
    const FormatCase& format = GetParam();
    QPushButton* send = Control<QPushButton>(*window, "Command_Send");
    // Stops the test before click() can be called on a missing button.
    ASSERT_NE(send, nullptr);
    for (int n = 0; n < 2; ++n) {
        format.fill(*window, n);
        send->click();
        // Waiting for n + 1 stored events before the next send keeps the two telegrams in order,
        // which the index checks below rely on.
        ASSERT_TRUE(Wait::Until([&] { return station.StoredEvents().size() > n; }, WaitMs))
            << "telegram " << n << " not stored; simulator traffic:\n"
            << window->Sim().Traffic().Lines().join('\n').toStdString();
    }
    const QByteArray expected = format.answers;
    // The result is not checked; the comparison below reports whatever arrived, in spaced hex for
    // a readable difference. An empty expected string, as in the text cases, passes at once.
    Wait::Until([&] { return Answers().size() >= expected.size(); }, WaitMs);
    EXPECT_EQ(Answers().toHex(' '), expected.toHex(' '));

    const QList<cAlarm> stored = station.StoredEvents();
    // Exactly two events: neither telegram may be stored twice.
    ASSERT_EQ(stored.size(), 2);
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const cAlarm& event = stored[n];
        EXPECT_EQ(event.m_AlarmCode, format.code[n]);
        EXPECT_EQ(event.m_ExtraText, format.extraText[n]);
        EXPECT_EQ(event.m_TranslatedIDCode, n == 0 ? "Bank Main" : "Town Hall");
        EXPECT_EQ(event.m_TranslatedTypeCode, "Burglary");
        EXPECT_EQ(event.m_PortDescription, format.portDescription);
        EXPECT_EQ(event.m_LineCardNumber, format.lineCard);
        EXPECT_EQ(event.m_Originator, format.originator);
        EXPECT_FALSE(event.m_Repeated);
    }
    // The station must still be running after handling both telegrams.
    EXPECT_EQ(quelvar.process.state(), QProcess::Running);

    const QStringList lines = AlarmFileLines(station);
    // One line per event across all daily alarm files.
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    for (int n = 0; n < 2; ++n)
        EXPECT_TRUE(lines[n].contains((n == 0 ? ";Bank Main;Burglary;" : ";Town Hall;Burglary;") + format.code[n]))
            << lines[n].toStdString();
}

// The generator names each instance after its case, for example
// "Formats/SimulatorToStation.EachTelegramIsAnsweredAndStoredOnce/Kdm600".
INSTANTIATE_TEST_SUITE_P(Formats, SimulatorToStation, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

}  // namespace
