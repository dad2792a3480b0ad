#include "editors/SettingTemplate.h"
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
const QSet<QString> DefaultsNotFixed = {"AlarmLogFileName", "Printer.FontName", "Printer.FontBold",
                                        "Printer.FontItalic", "Printer.FontSize"};
// Keys of the templates that other parts of the station read.
const QSet<QString> ReadElsewhere = {"Quelvar|General|Language", "Quelvar|General|IgnoreMultipleInstances",
                                     "Quelvar|General|NonTextDefaultPrio",
                                     "Quelvar|General|AlwaysApplyNonTextDefaultPrio", "Port|General|PortDisable",
                                     "Quelvar|Corvane|AllowedAddresses"};

// base|section|key -> every default the readers gave for it.
using ReadDefaults = QMap<QString, QSet<QString>>;

QString TemplateBase(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    return SettingTemplate::IniFileTemplateOf(name.left(name.lastIndexOf(u'.')));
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
    for (const SettingReadLog::Read& read : reads) {
        if (read.section == u"General" && read.key == u"Language")
            continue;
        defaults[TemplateBase(read.file) + u'|' + read.section + u'|' + read.key].insert(read.defaultValue);
    }
    return defaults;
}

QString TemplatePath(const QString& base, const QString& section)
{
    return PathResolver::Resolve(State().ProgramFolder + "Templates/" + base + u'_' + section + "_044.tpl");
}

TEST(ShippedTemplates, KeysAndDefaultsMatchTheReaders)
{
    TempDataFolder data;
    const ReadDefaults reads = LoaderReads(data);
    ASSERT_GT(reads.size(), 150);

    SettingTemplate templates;
    QSet<QString> readSections;
    for (auto read = reads.cbegin(); read != reads.cend(); ++read) {
        const QStringList parts = read.key().split(u'|');
        readSections.insert(parts[0] + u'|' + parts[1]);
        templates.LoadTemplateFile(TemplatePath(parts[0], parts[1]));
        const QString& key = parts[2];
        EXPECT_TRUE(SettingTemplate::ParameterSections(templates.TemplateText()).contains(key))
            << "no template for " << read.key().toStdString() << " default " << read.value().values().value(0).toStdString();
        if (DefaultsNotFixed.contains(key))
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
            const QString full = baseAndSection + u'|' + key;
            EXPECT_TRUE(reads.contains(full) || ReadElsewhere.contains(full)) << full.toStdString() << " is read by nobody";
        }
    }
}

}  // namespace
