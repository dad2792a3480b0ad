#pragma once

#include <QString>
#include <QStringList>

#include <array>

// [Comms] of "Tobrel.ini": the link settings that all copies share, read at start, never
// written.
struct CommsSettings {
    QString PortType;                          // 1: TCP mode, anything else serial mode
    QString LocalPort;                         // ports to try, separated by ","
    QString Port = QStringLiteral("1");        // serial port number
    QString Settings = QStringLiteral("9600,o,8,1");
    QString FlowControl = QStringLiteral("1");  // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both
    QString XMLServer;                         // host:port of the station's XML receiver

    bool TcpMode() const;
};

// `General_<port>` of "Tobrel.ini": one copy's own settings, read at start and written at exit.
// Check boxes hold the control's value: 0 unticked, 1 ticked, 2 greyed.
struct GeneralSettings {
    int Check_Delay = 0;
    int Check_ShowLast = 0;
    int Check_DebugInHex = 0;
    int Check_DestroyPackets = 0;
    int Check_CutPackets = 0;
    int Check_WrapWithSTXETX = 1;
    int Check_Split = 0;
    int Check_SendDoublePackets = 0;
    int Check_Speech = 0;
    int Check_CLID = 0;
    int Option_ProtocolType = 0;
    QString Combo_Type;
    QString Text_AlarmCode;
    QString Text_Expanded;
    QStringList Combo_AlarmCode;
    QStringList Combo_Expanded;
    QString Text_Text;
    std::array<QString, 5> Text_XML;

    friend bool operator==(const GeneralSettings&, const GeneralSettings&) = default;
};

// The settings file "Tobrel.ini" in the program folder (`GetIniString`, `WriteIniString` and
// its keys).
class TobrelSettings {
public:
    // Values are read cut to this many characters, as the settings format allows.
    static constexpr int MaxValueLength = 2047;
    static inline const QString FileName = QStringLiteral("Tobrel.ini");

    // programFolder: the folder of the executable; the file lies in it.
    explicit TobrelSettings(const QString& programFolder);

    QString FilePath() const { return m_path; }

    // `GetIniString` and `WriteIniString` on this file; WriteIniString never deletes a key.
    QString GetIniString(const QString& section, const QString& key, const QString& defaultValue) const;
    bool WriteIniString(const QString& section, const QString& key, const QString& value) const;

    CommsSettings ReadComms() const;

    // The section of a copy: "General_" and the listening port text (empty in serial mode).
    static QString GeneralSection(const QString& portText);
    GeneralSettings ReadGeneral(const QString& portText) const;
    // In the order of the exit; the line-card positions are not written here.
    void WriteGeneral(const QString& portText, const GeneralSettings& settings) const;

    // The line-card position of a mode's key (`Combo_RackKort`, `Combo_Kort`), default 0.
    int ReadLineCardPosition(const QString& portText, const QString& key) const;
    void WriteLineCardPosition(const QString& portText, const QString& key, int position) const;

    // A list as stored: each entry followed by byte 255; and back, up to the first empty entry.
    static QString EncodeList(const QStringList& entries);
    static QStringList DecodeList(const QString& stored);

    // What the type box shows at start: the leading number of the stored type entry ("30" for
    // "30/Robofon", "0" when it has none).
    static QString StartTypeText(const QString& storedType);

private:
    QString m_path;
};
