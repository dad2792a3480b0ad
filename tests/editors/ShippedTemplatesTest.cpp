#include "editors/SettingTemplate.h"
#include "editors/SettingValueType.h"
#include "app/StartUp.h"
#include "core/settings/StationReset.h"
#include "core/templates/AlarmFieldKeys.h"
#include "editors/CodeEditors.h"
#include "core/forwarding/RelayLine.h"
#include "core/settings/ConfigLoader.h"
#include "core/settings/SettingReadLog.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "platform/PathResolver.h"
#include "platform/SupportLibrary.h"
#include "ports/cPort.h"
#include "FakeMainWindow.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Keys whose reader default depends on the data folder or the printer, so no template
// can give it as text; the templates still have to name them.
const QStringList DefaultsNotFixed = {"AlarmLogFileName", "Printer.FontName", "Printer.FontBold",
                                        "Printer.FontItalic", "Printer.FontSize"};
// Keys of the templates that a started stand-alone station does not read: windows opened for
// an event (a map, the pictures), events of some formats (the default priority), a port's
// supervision once it is open, a client station, an open Corvane listener.
const QSet<QString> ReadElsewhere = {
    "quelvar|general|nontextdefaultprio", "quelvar|general|alwaysapplynontextdefaultprio",
    "quelvar|general|defaultzoom",        "quelvar|general|alarmpictures",
    "quelvar|general|speechpictures",     "port|general|portdisable",
    "quelvar|network|serverunc",          "quelvar|network|viewloginformautomatically",
    "quelvar|network|logtraffic",         "quelvar|corvane|allowedaddresses"};
// Kept by the station for itself, never edited: the number of the next alarm.
const QSet<QString> StationOwnKeys = {"quelvar|general|nextalarmid"};

// base|section|key, compared without regard to case as the settings files do.
QString FullKey(const QString& base, const QString& section, const QString& key)
{
    return (base + u'|' + section + u'|' + key).toLower();
}

// base|section|key -> every default the readers gave for it.
using ReadDefaults = QMap<QString, QSet<QString>>;

QString TemplateBase(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    return SettingTemplate::IniFileTemplateOf(name.left(name.lastIndexOf(u'.')));
}

void AddReads(ReadDefaults& defaults, const QList<SettingReadLog::Read>& reads)
{
    for (const SettingReadLog::Read& read : reads) {
        const QString key = FullKey(TemplateBase(read.file), read.section, read.key);
        if (!StationOwnKeys.contains(key))
            defaults[key].insert(read.defaultValue);
    }
}

// Every key that a station reads while it starts, with all 40 columns in both alarm lists,
// and then its translation editors.
void AddStartReads(ReadDefaults& defaults)
{
    TempDataFolder data;
    QStringList fields;
    for (int field = 0; field < AlarmFieldKeys::Count; ++field)
        fields << AlarmFieldKeys::Key(field);
    const QByteArray columns = "Columns=" + fields.join(u',').toLatin1() + "\r\n";
    data.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n[ListView_UnAcked]\r\n" +
                                           columns + "[ListView_Acked]\r\n" + columns);
    data.Write("Settings/PortT.ini", "[General]\r\nPortType=TCPC\r\n[Translate]\r\nRobofon=T\r\n");
    data.Write("Settings/T.IDCode", "FORMAT=1,4,5,2,7,2\r\n");
    data.Write("Settings/T.TypeCode", "");

    SettingReadLog::Start();
    {
        StartUp startUp({"/PATH:" + data.Path()});
        EXPECT_FALSE(startUp.Load().has_value());
        FindOpenCodeEditBox(State().SharedFolder + "Settings/T.IDCode");
        FindOpenCodeEditBox(State().SharedFolder + "Settings/T.TypeCode");
    }
    AddReads(defaults, SettingReadLog::Stop());
    ResetStationState();
}

// Every key and default that the configuration loader and a receiver port read.
ReadDefaults LoaderReads(const TempDataFolder& data)
{
    data.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n");
    data.Write("Settings/PortT.ini", "[General]\r\nPortType=TCPC\r\n");
    SupportLibrary::SetFolder(QString());
    FakeMainWindow window;

    SettingReadLog::Start();
    ReadConfigValues();
    ReadStoreEventsAsSingleFiles();
    ReadPrintMargins();
    ReadMinColumnWidth(1.0f);
    cPort port;
    port.InitializePort("PortT");
    const QList<SettingReadLog::Read> reads = SettingReadLog::Stop();
    Relay().MSComm_Relay.SetPortOpen(false);

    ReadDefaults defaults;
    AddReads(defaults, reads);
    return defaults;
}

QString TemplatePath(const QString& base, const QString& section)
{
    return PathResolver::Resolve(State().ProgramFolder + "Templates/" + base + u'_' + section + "_044.tpl");
}

TEST(ShippedTemplates, KeysAndDefaultsMatchTheReaders)
{
    ReadDefaults reads;
    AddStartReads(reads);
    TempDataFolder data;
    const ReadDefaults loaderReads = LoaderReads(data);
    for (auto read = loaderReads.cbegin(); read != loaderReads.cend(); ++read)
        reads[read.key()].unite(read.value());
    ASSERT_GT(reads.size(), 150);

    SettingTemplate templates;
    QSet<QString> readSections;
    for (auto read = reads.cbegin(); read != reads.cend(); ++read) {
        const QStringList parts = read.key().split(u'|');
        readSections.insert(parts[0] + u'|' + parts[1]);
        templates.LoadTemplateFile(TemplatePath(parts[0], parts[1]));
        // A list section's template is one parameter named like the section; its keys are entries.
        if (templates.GetTemplateValue(parts[1], "Select", QString()).startsWith(u"SECTION"))
            continue;
        const QString& key = parts[2];
        EXPECT_TRUE(SettingTemplate::ParameterSections(templates.TemplateText()).contains(key, Qt::CaseInsensitive))
            << "no template for " << read.key().toStdString() << " default " << read.value().values().value(0).toStdString();
        if (DefaultsNotFixed.contains(key, Qt::CaseInsensitive))
            continue;
        const QString given = templates.GetTemplateValue(key, "Default", QString());
        EXPECT_TRUE(read.value().contains(given))
            << read.key().toStdString() << ": template " << given.toStdString() << ", reader "
            << QStringList(read.value().values()).join(" or ").toStdString();
    }

    // A template key that nothing reads is a misspelt one.
    for (const QString& baseAndSection : readSections) {
        const QStringList parts = baseAndSection.split(u'|');
        templates.LoadTemplateFile(TemplatePath(parts[0], parts[1]));
        for (const QString& key : SettingTemplate::ParameterSections(templates.TemplateText())) {
            if (templates.GetTemplateValue(key, "Select", QString()).startsWith(u"SECTION"))
                continue;
            const QString full = baseAndSection + u'|' + key.toLower();
            EXPECT_TRUE(reads.contains(full) || ReadElsewhere.contains(full)) << full.toStdString() << " is read by nobody";
            // A typed setting's own default is of its type, so a bound or a default is not mistyped.
            const QString type = templates.GetTemplateValue(key, "Type", QString());
            if (!type.isEmpty()) {
                EXPECT_NE(SettingValueType::Of(type, QString()).TypeKind(), SettingValueType::Kind::Any) << full.toStdString();
                EXPECT_TRUE(SettingValueType::Of(type, QString()).Takes(templates.GetTemplateValue(key, "Default", QString()), "\u00A6"))
                    << full.toStdString() << " " << type.toStdString();
            }
        }
    }
}

}  // namespace
