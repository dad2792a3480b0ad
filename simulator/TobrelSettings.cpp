/*
 * Maps the settings file to the two settings structs. Every read goes through GetIniString, which
 * cuts values to MaxValueLength, and every write goes through WriteIniString, which turns a null
 * text into an empty one. [Comms] is only read. A copy's General_<port> section is read field by
 * field and written back in a fixed order, with the ten check boxes driven by one table of keys
 * and defaults. Remembered lists are flattened into one value, with character 255 after each
 * entry.
 */
#include "TobrelSettings.h"

#include "DelimitedField.h"
#include "SimulatorMode.h"

#include "platform/PathResolver.h"
#include "platform/Profile.h"
#include "platform/ValueConversion.h"

namespace {

const QString Comms = QStringLiteral("Comms");
// Byte 255 of the file's code page.
const QString ListEnd = QString(QChar(0xFF));

// The ten check boxes in the order of the settings file, with their defaults.
struct CheckKey {
    // The member pointer lets ReadGeneral and WriteGeneral handle all ten boxes in one loop each.
    // The third column is the text used when the key is absent, so Check_WrapWithSTXETX starts
    // ticked.
    const char* key;
    int GeneralSettings::*value;
    const char* defaultValue;
};
const CheckKey CheckKeys[] = {
    {"Check_Delay", &GeneralSettings::Check_Delay, "0"},
    {"Check_ShowLast", &GeneralSettings::Check_ShowLast, "0"},
    {"Check_DebugInHex", &GeneralSettings::Check_DebugInHex, "0"},
    {"Check_DestroyPackets", &GeneralSettings::Check_DestroyPackets, "0"},
    {"Check_CutPackets", &GeneralSettings::Check_CutPackets, "0"},
    {"Check_WrapWithSTXETX", &GeneralSettings::Check_WrapWithSTXETX, "1"},
    {"Check_Split", &GeneralSettings::Check_Split, "0"},
    {"Check_SendDoublePackets", &GeneralSettings::Check_SendDoublePackets, "0"},
    {"Check_Speech", &GeneralSettings::Check_Speech, "0"},
    {"Check_CLID", &GeneralSettings::Check_CLID, "0"},
};

// A check box takes 0, 1 or 2; anything else is taken as unticked.
int CheckValue(const QString& text)
{
    const qint16 value = CInt(Val(text));
    // "3" or "-1" gives 0, and "2" keeps the greyed state.
    return value == 1 || value == 2 ? value : 0;
}

}  // namespace

bool CommsSettings::TcpMode() const
{
    // Only a port type whose numeric value is 1 selects TCP; any other value means serial mode.
    return Val(PortType) == 1;
}

TobrelSettings::TobrelSettings(const QString& programFolder)
{
    QString folder = programFolder;
    // The slash is added only to a non-empty folder, so an empty folder resolves the bare file
    // name.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    m_path = PathResolver::Resolve(folder + FileName);
}

QString TobrelSettings::GetIniString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return Profile::GetString(section, key, defaultValue, m_path).left(MaxValueLength);
}

bool TobrelSettings::WriteIniString(const QString& section, const QString& key, const QString& value) const
{
    // An empty text is written as an empty value; a null one would delete the key.
    return Profile::WriteString(section, key, value.isNull() ? QStringLiteral("") : value, m_path);
}

CommsSettings TobrelSettings::ReadComms() const
{
    CommsSettings comms;
    // PortType, LocalPort and XMLServer default to empty. Port, Settings and FlowControl default
    // to the struct's own initial values, so a missing key keeps "1", "9600,o,8,1" and "1".
    comms.PortType = GetIniString(Comms, QStringLiteral("PortType"), QString());
    comms.LocalPort = GetIniString(Comms, QStringLiteral("LocalPort"), QString());
    comms.Port = GetIniString(Comms, QStringLiteral("Port"), comms.Port);
    comms.Settings = GetIniString(Comms, QStringLiteral("Settings"), comms.Settings);
    comms.FlowControl = GetIniString(Comms, QStringLiteral("FlowControl"), comms.FlowControl);
    comms.XMLServer = GetIniString(Comms, QStringLiteral("XMLServer"), QString());
    return comms;
}

QString TobrelSettings::GeneralSection(const QString& portText)
{
    return QStringLiteral("General_") + portText;
}

GeneralSettings TobrelSettings::ReadGeneral(const QString& portText) const
{
    const QString section = GeneralSection(portText);
    // Fields read through this lambda default to an empty text when their key is absent.
    const auto read = [&](const char* key) { return GetIniString(section, QLatin1String(key), QString()); };
    GeneralSettings general;
    for (const CheckKey& check : CheckKeys)
        general.*check.value = CheckValue(GetIniString(section, QLatin1String(check.key), QLatin1String(check.defaultValue)));
    // A stored mode outside the known modes is passed through ValidSimulatorMode before it reaches
    // the struct, so the window can index its radio buttons with it.
    general.Option_ProtocolType = ValidSimulatorMode(CInt(Val(read("Option_ProtocolType"))));
    general.Combo_Type = read("Combo_Type");
    general.Text_AlarmCode = read("Text_AlarmCode");
    general.Text_Expanded = read("Text_Expanded");
    general.Combo_AlarmCode = DecodeList(read("Combo_AlarmCode"));
    general.Combo_Expanded = DecodeList(read("Combo_Expanded"));
    general.Text_Text = read("Text_Text");
    for (int k = 0; k < 5; ++k)
        general.Text_XML[k] = GetIniString(section, QStringLiteral("Text_XML_%1").arg(k), QString());
    return general;
}

// The results of the individual writes are ignored; a failed key does not stop the later ones.
void TobrelSettings::WriteGeneral(const QString& portText, const GeneralSettings& general) const
{
    const QString section = GeneralSection(portText);
    const auto write = [&](const char* key, const QString& value) { WriteIniString(section, QLatin1String(key), value); };
    for (const CheckKey& check : CheckKeys)
        write(check.key, QString::number(general.*check.value));
    write("Option_ProtocolType", QString::number(general.Option_ProtocolType));
    write("Combo_Type", general.Combo_Type);
    write("Text_AlarmCode", general.Text_AlarmCode);
    write("Text_Expanded", general.Text_Expanded);
    write("Text_Text", general.Text_Text);
    write("Combo_AlarmCode", EncodeList(general.Combo_AlarmCode));
    for (int k = 0; k < 5; ++k)
        WriteIniString(section, QStringLiteral("Text_XML_%1").arg(k), general.Text_XML[k]);
    write("Combo_Expanded", EncodeList(general.Combo_Expanded));
}

int TobrelSettings::ReadLineCardPosition(const QString& portText, const QString& key) const
{
    // A missing key reads as position 0.
    return CInt(Val(GetIniString(GeneralSection(portText), key, QStringLiteral("0"))));
}

void TobrelSettings::WriteLineCardPosition(const QString& portText, const QString& key, int position) const
{
    WriteIniString(GeneralSection(portText), key, QString::number(position));
}

// ["A", "B"] gives "A" 255 "B" 255, and an empty list gives an empty text.
QString TobrelSettings::EncodeList(const QStringList& entries)
{
    QString stored;
    for (const QString& entry : entries)
        stored += entry + ListEnd;
    return stored;
}

// The loop ends only when a field comes back empty. An empty stored text gives no entries, and "A"
// 255 255 "B" 255 gives only ["A"], because the empty second field ends the list.
QStringList TobrelSettings::DecodeList(const QString& stored)
{
    QStringList entries;
    for (int n = 0;; ++n) {
        const QString entry = GetDelimitedField(stored, n, ListEnd);
        if (entry.isEmpty())
            break;
        entries.append(entry);
    }
    return entries;
}

QString TobrelSettings::StartTypeText(const QString& storedType)
{
    return QString::number(LeadingNumber(storedType));
}
