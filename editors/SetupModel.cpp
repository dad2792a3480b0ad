/*
 * Holds the settings editor's state without widgets. Open lists the data folder's settings files,
 * and ChooseIniFile builds two things from the templates and the chosen file's values: four
 * parallel per-parameter lists (old value, current value, default, missing) and a full tree.
 * FilterParameterTree then copies the nodes that pass the level, category and default-only filter
 * into the shown tree. Every value change runs through SetNewParameterValueToNode, which refreshes
 * the node in both trees and sets the button flags. Parameter keys carry the section, name and
 * list index, separated by "|", so a command finds its list slot from the key alone.
 */
#include "editors/SetupModel.h"

#include "editors/SettingLevels.h"
#include "editors/SettingSecrets.h"
#include "editors/SettingValueType.h"

#include "core/settings/Settings.h"
#include "core/text/StringHelpers.h"
#include "platform/PathResolver.h"
#include "platform/Profile.h"

#include <QFile>

#include <algorithm>

namespace {

// The value of an absent key; a value that is literally this shows as missing.
const QString Absent = QStringLiteral("\u00A6");
// A key present with an empty value, as the editor holds and shows it.
const QString SetupEmptyValue = QStringLiteral("\"\"");
// The old value of an entry added in this session; unless the answer's value is itself "?", the
// new entry counts as changed and is saved.
const QString NewEntryOldValue = QStringLiteral("?");

// Text numbers for the input box title: the first when adding from a list folder, the second when
// adding next to an entry.
constexpr qint32 AddFromFolderTitle = 2423;
constexpr qint32 AddFromEntryTitle = 2424;

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Field n of a node key, counted from 0; for "K|Main|Speed|7", field 1 is "Main", field 2 is
// "Speed" and field 3 is "7".
QString KeyField(const QString& key, int n)
{
    return GetField(key, n, "|");
}

}  // namespace

void SetupModel::Open(const QString& dataFolder)
{
    *this = SetupModel();
    m_DataFolder = dataFolder;
    m_Language = ReadIni("General", "Language", QString(), dataFolder + "Settings/Quelvar.INI");
    // One entry per name: "Quelvar.INI" and "quelvar.ini" are one file to the station.
    for (const QString& file : PathResolver::ListFiles(dataFolder + "Settings/", "*.ini")) {
        // Drops the four characters of the ".ini" extension.
        const QString name = file.chopped(4);
        // The first spelling found wins, and m_IniFileNames keeps its real file name at the same
        // index.
        const bool listed = std::any_of(m_IniFiles.cbegin(), m_IniFiles.cend(),
                                        [&name](const QString& other) { return SameText(other, name); });
        if (!listed) {
            m_IniFiles.append(name);
            m_IniFileNames.append(file);
        }
    }
    m_Categories = SettingLevels::ReadCategories(dataFolder + "Settings/Templates/SettingCategories_" + m_Language + ".ini");
}

QString SetupModel::IniFilePath() const
{
    // indexOf is case-sensitive, so a name in another letter case than the listed one falls back
    // to name + ".ini".
    const qsizetype listed = m_IniFiles.indexOf(m_SelectedIniFile);
    const QString name = listed >= 0 ? m_IniFileNames[listed] : m_SelectedIniFile + ".ini";
    return PathResolver::Resolve(m_DataFolder + "Settings/" + name);
}

QString SetupModel::TemplateFile(const QString& section) const
{
    return PathResolver::Resolve(m_DataFolder + "Settings/Templates/" + m_IniFileTemplate + u'_' + section + u'_' +
                                 m_Language + ".tpl");
}

bool SetupModel::NeedsBuild(const QString& iniFile) const
{
    const QString base = SettingTemplate::IniFileTemplateOf(iniFile);
    // Every port file shares the base "Port", so choosing one always rebuilds.
    return base != m_LastIniFileTemplate || base.toUpper() == u"PORT";
}

void SetupModel::ChooseIniFile(const QString& iniFile)
{
    m_SelectedIniFile = iniFile;
    m_IniFileTemplate = SettingTemplate::IniFileTemplateOf(iniFile);
    BuildParameterTree();
    // Set only after the build, so NeedsBuild compares against the tree that was really built.
    m_LastIniFileTemplate = m_IniFileTemplate;
}

qsizetype SetupModel::NewParameter(const QString& oldValue, const QString& defaultValue, bool missing)
{
    // The four lists grow together, so one index addresses a parameter in each; the node key
    // carries the returned index.
    m_ParameterOldValue.append(oldValue);
    m_ParameterValue.append(QString());
    m_ParameterDefault.append(defaultValue);
    m_ParameterMissing.append(missing);
    return m_ParameterValue.size() - 1;
}

void SetupModel::BuildParameterTree()
{
    m_ParameterOldValue.clear();
    m_ParameterValue.clear();
    m_ParameterDefault.clear();
    m_ParameterMissing.clear();
    m_SaveEnabled = false;
    // While this is set, value refreshes during the build leave SaveEnabled and the button flags
    // alone.
    m_IsBuildingTree = true;
    m_TreeView_IniFile.Clear();
    m_TreeView_Parameters.Clear();

    const QString folder = m_DataFolder + "Settings/Templates/";
    // The settings file is read once and serves every template below.
    const SettingsFileRead iniText(IniFilePath());
    // Each template file for this base and language gives one section, and m_Template is reloaded
    // for each file before its parameter sections are read.
    for (const QString& file : PathResolver::ListFiles(folder, m_IniFileTemplate + u'*' + m_Language + ".tpl")) {
        m_Template.LoadTemplateFile(PathResolver::Resolve(folder) + u'/' + file);
        const QString section = SettingTemplate::SectionOfFileName(file, m_IniFileTemplate, m_Language);
        for (const QString& name : SettingTemplate::ParameterSections(m_Template.TemplateText())) {
            QString path = m_Template.GetTemplateValue(name, "Path", QString());
            // Example: the path "Serial/Ports" becomes "Serial/Ports/", so AddFolders finds a
            // slash after every folder.
            if (!path.isEmpty() && !path.endsWith(u'/'))
                path += u'/';
            const QString tag = SettingLevels::NodeLevelAndCategory(
                SettingTemplate::ReadNumber(m_Template.GetTemplateValue(name, "Level", QString())),
                m_Template.GetTemplateValue(name, "Category", QString()));
            const bool list = SettingTemplate::SelectKind(m_Template.GetTemplateValue(name, "Select", QString())) == u"SECTION";
            // Stays empty for a parameter with no path, which then goes to the top level;
            // AddFolders sets it to the deepest folder.
            QString parent;
            AddFolders(path, list ? section + u'|' + name : QString(), tag, parent);
            AddParameters(iniText, section, name, parent, list);
        }
    }
    m_IsBuildingTree = false;
    // The shown tree was cleared above, so reapplying the last filter fills it from the new full
    // tree.
    FilterParameterTree(m_level, m_category, m_showDefaultOnly);
}

void SetupModel::AddFolders(const QString& path, const QString& listPart, const QString& tag, QString& parent)
{
    int depth = 0;
    // For "A/B/" this visits "K_A|…" at depth 0 and "K_A/B|…" at depth 1, with texts "A" and "B";
    // a list's folders get its section and name appended to the key.
    for (qsizetype slash = path.indexOf(u'/'); slash >= 0; slash = path.indexOf(u'/', slash + 1), ++depth) {
        const QString key = "K_" + path.left(slash) + u'|' + listPart;
        if (!m_TreeView_IniFile.Contains(key))
            m_TreeView_IniFile.Add(parent, ParameterNode{key, GetField(path, depth, "/"), tag, 3});
        // A folder carries the tag of the parameter built last under it.
        if (ParameterNode* node = m_TreeView_IniFile.Find(key)) {
            node->image = 3;
            node->tag = tag;
            parent = key;
        }
    }
}

void SetupModel::AddParameters(const SettingsFileRead& iniText, const QString& section, const QString& name,
                               const QString& parent, bool list)
{
    // A list takes every line of the file's section; any other parameter is one entry named after
    // its template section.
    const QStringList entries = list ? ReadIniFileSection(section, IniFilePath()) : QStringList{name};
    for (const QString& entry : entries) {
        const QString key = entry.section(u'=', 0, 0).trimmed();
        // An entry with nothing before "=" ends the list, so the entries after it are not read.
        if (key.isEmpty())
            break;
        const QString value = iniText.Value(section, key, Absent);
        const bool missing = value == Absent;
        // An absent key gives an empty old value marked missing, while a present empty value is
        // held as two quote marks, so the two stay apart.
        const QString oldValue = missing ? QString() : value.isEmpty() ? SetupEmptyValue : value;
        const qsizetype i =
            NewParameter(oldValue, list ? oldValue : m_Template.GetTemplateValue(key, "Default", QString()), missing);
        if (list)
            m_ListEntries.insert(i);
        // The index keeps keys unique even when two entries share a name.
        const QString nodeKey = "K|" + section + u'|' + key + u'|' + QString::number(i);
        // A list entry reads its level from a section named like its key, which is seldom there.
        const QString tag = SettingLevels::NodeLevelAndCategory(
            SettingTemplate::ReadNumber(m_Template.GetTemplateValue(key, "Level", QString())),
            m_Template.GetTemplateValue(key, "Category", QString()));
        // When Add reports false, the value is still stored, but no node is refreshed.
        if (m_TreeView_IniFile.Add(parent, ParameterNode{nodeKey, key, tag}))
            SetNewParameterValueToNode(nodeKey, oldValue);
        else
            m_ParameterValue[i] = oldValue;
    }
}

void SetupModel::FilterParameterTree(qint16 level, qint16 category, bool showDefaultOnly)
{
    m_level = level;
    m_category = category;
    m_showDefaultOnly = showDefaultOnly;
    m_DefaultEnabled = false;
    m_SetOldValueEnabled = false;
    m_IsBuildingTree = true;

    const auto hidden = [&](const ParameterNode& node) {
        return !SettingLevels::IsWithinLevelAndCategory(node.tag, level, category) || (showDefaultOnly && node.image != 2);
    };
    const QStringList visible = m_TreeView_Parameters.Keys();
    // Walks a copy of the keys, so removing nodes does not disturb the walk.
    for (qsizetype n = visible.size() - 1; n >= 0; --n) {
        const ParameterNode* node = m_TreeView_Parameters.Find(visible[n]);
        if (node != nullptr && hidden(*node))
            m_TreeView_Parameters.Remove(visible[n]);
    }
    for (const QString& key : m_TreeView_IniFile.Keys()) {
        if (m_TreeView_Parameters.Contains(key))
            continue;
        // The key comes from this same tree, so Find cannot miss.
        const ParameterNode& node = *m_TreeView_IniFile.Find(key);
        const QString parent = m_TreeView_IniFile.ParentOf(key);
        // Top-level nodes are always shown; a node with children passes the level and category
        // test even when its own tag fails it.
        if (parent.isEmpty()) {
            m_TreeView_Parameters.Add(QString(), node);
            continue;
        }
        const bool fits = SettingLevels::IsWithinLevelAndCategory(node.tag, level, category) ||
                          !m_TreeView_IniFile.Children(key).isEmpty();
        if (fits && (node.image == 2 || !showDefaultOnly))
            m_TreeView_Parameters.Add(parent, node);
    }
    m_IsBuildingTree = false;
}

qsizetype SetupModel::ParameterIndex(const QString& key) const
{
    if (!IsParameterKey(key))
        return -1;
    // An index outside the lists gives -1 instead of a slot.
    const qint16 i = SettingTemplate::ReadNumber(KeyField(key, 3));
    return i >= 0 && i < m_ParameterValue.size() ? i : -1;
}

bool SetupModel::IsListNode(const QString& key) const
{
    if (key.startsWith(QStringLiteral("K_")))
        return !KeyField(key, 2).isEmpty();
    return m_ListEntries.contains(ParameterIndex(key));
}

QString SetupModel::TemplateValueOf(const QString& key, const QString& templateKey)
{
    const QString section = KeyField(key, 1);
    m_Template.LoadTemplateFile(TemplateFile(section));
    // A list folder names its template section; a list entry reads that of its list.
    const QString name = key.startsWith(QStringLiteral("K_")) || !IsListNode(key) ? KeyField(key, 2) : section;
    return m_Template.GetTemplateValue(name, templateKey, QString());
}

void SetupModel::RefreshNode(ParameterNode& node, qsizetype i) const
{
    const QString name = node.text.section(u'=', 0, 0).trimmed();
    const QString section = KeyField(node.key, 1);
    // Files of this template show only the names, never their values.
    if (m_IniFileTemplate.toUpper() == u"CORVANERECEIVERS")
        node.text = name;
    else
        node.text = name + " = " + SettingSecrets::Shown(m_IniFileTemplate, section, name, m_ParameterValue[i]);
    // Image 4 means missing, 1 means at its default (ignoring case) and 2 means anything else;
    // bold marks a change from the old value.
    node.image = m_ParameterMissing[i] ? 4 : SameText(m_ParameterDefault[i], m_ParameterValue[i]) ? 1 : 2;
    node.bold = !SameText(m_ParameterValue[i], m_ParameterOldValue[i]);
}

void SetupModel::SetNewParameterValueToNode(const QString& key, const QString& newValue)
{
    const qsizetype i = ParameterIndex(key);
    if (i < 0)
        return;
    m_ParameterValue[i] = newValue;
    ParameterNode* shown = m_TreeView_Parameters.Find(key);
    ParameterNode* model = m_TreeView_IniFile.Find(key);
    for (ParameterNode* node : {shown, model}) {
        if (node != nullptr)
            RefreshNode(*node, i);
    }
    // While building or filtering, only the nodes are refreshed.
    if (m_IsBuildingTree)
        return;
    const ParameterNode* node = shown != nullptr ? shown : model;
    const bool changed = !SameText(newValue, m_ParameterOldValue[i]);
    // Default is offered only when the node is not at its default.
    m_DefaultEnabled = node != nullptr && node->image != 1;
    m_SetOldValueEnabled = changed;
    // Only this method turns Save on; Save and BuildParameterTree turn it off.
    if (changed)
        m_SaveEnabled = true;
}

QStringList SetupModel::RefusedValues()
{
    QStringList refused;
    for (const QString& key : m_TreeView_IniFile.Keys()) {
        const qsizetype i = ParameterIndex(key);
        // List entries and unchanged values are not checked against their type.
        if (i < 0 || SameText(m_ParameterValue[i], m_ParameterOldValue[i]) || m_ListEntries.contains(i))
            continue;
        const SettingValueType type = SettingValueType::Of(TemplateValueOf(key, "Type"), TemplateValueOf(key, "Select"));
        if (!type.Takes(m_ParameterValue[i], m_ParameterDefault[i]))
            refused.append(KeyField(key, 2) + ": " + type.Described());
    }
    return refused;
}

SetupModel::SaveResult SetupModel::Save()
{
    SaveResult result;
    result.refused = RefusedValues();
    if (!result.refused.isEmpty())
        return result;
    // Cleared first and set again below when any write fails.
    m_SaveEnabled = false;
    QStringList& failed = result.failed;
    const QString iniFile = IniFilePath();
    for (const QString& key : m_TreeView_IniFile.Keys()) {
        const qsizetype i = ParameterIndex(key);
        if (i < 0 || SameText(m_ParameterValue[i], m_ParameterOldValue[i]))
            continue;
        const QString section = KeyField(key, 1);
        const QString name = KeyField(key, 2);
        const QString value = SettingSecrets::Stored(m_IniFileTemplate, section, m_ParameterValue[i]);
        // A secret goes only into a file that others cannot read, from its first byte on.
        const bool written = SettingSecrets::IsSecret(m_IniFileTemplate, section, name)
                                 ? Profile::WritePrivateString(section, name, value, iniFile)
                                 : Profile::WriteString(section, name, value, iniFile);
        // The model counts a value as saved only when it reached the file.
        if (!written) {
            failed.append(name);
            continue;
        }
        // The stored form becomes the old value, so the refresh below shows the node as unchanged
        // and not bold.
        m_ParameterOldValue[i] = value;
        m_ParameterMissing[i] = false;
        SetNewParameterValueToNode(key, value);
    }
    if (!failed.isEmpty())
        m_SaveEnabled = true;
    return result;
}

void SetupModel::SetOldValue(const QString& key)
{
    TakeValueFrom(key, m_ParameterOldValue);
}

void SetupModel::SetDefault(const QString& key)
{
    TakeValueFrom(key, m_ParameterDefault);
}

void SetupModel::TakeValueFrom(const QString& key, const QStringList& values)
{
    const qsizetype i = ParameterIndex(key);
    if (i < 0)
        return;
    // Clears missing first, so going back to a missing key's old value leaves it empty but no
    // longer missing.
    m_ParameterMissing[i] = false;
    SetNewParameterValueToNode(key, values[i]);
}

void SetupModel::DefaultAll()
{
    for (const QString& key : m_TreeView_Parameters.Keys()) {
        const qsizetype i = ParameterIndex(key);
        // Only shown nodes that differ from their default are reset; missing nodes (image 4) are
        // left to DefaultNonExist.
        if (i >= 0 && m_TreeView_Parameters.Find(key)->image == 2)
            SetNewParameterValueToNode(key, m_ParameterDefault[i]);
    }
}

void SetupModel::DefaultNonExist()
{
    for (const QString& key : m_TreeView_Parameters.Keys()) {
        const qsizetype i = ParameterIndex(key);
        if (i >= 0 && m_ParameterMissing[i]) {
            m_ParameterMissing[i] = false;
            SetNewParameterValueToNode(key, m_ParameterDefault[i]);
        }
    }
}

void SetupModel::TypeValue(const QString& key, const QString& text, bool loadingEditor)
{
    const qsizetype i = ParameterIndex(key);
    if (i < 0)
        return;
    // Filling the editors repeats the stored value, and that must not clear the missing mark.
    if (!loadingEditor)
        m_ParameterMissing[i] = false;
    SetNewParameterValueToNode(key, text);
}

SetupModel::EntryQuestion SetupModel::AddEntryQuestion(const QString& sectionNodeKey)
{
    const QString section = KeyField(sectionNodeKey, 1);
    m_Template.LoadTemplateFile(TemplateFile(section));
    QString prompt = m_Template.GetTemplateValue(section, "Select", QString());
    // The prompt is the text after the first "=".
    if (prompt.contains(u'='))
        prompt = prompt.section(u'=', 1);
    // Folder keys have no field 3, so they give -1 and the plain prompt; an entry proposes its own
    // name and value.
    const qsizetype entry = KeyField(sectionNodeKey, 3).isEmpty() ? -1 : ParameterIndex(sectionNodeKey);
    if (entry < 0)
        return {prompt, AddFromFolderTitle, prompt};
    return {prompt, AddFromEntryTitle,
            KeyField(sectionNodeKey, 2) + u'=' +
                SettingSecrets::Proposed(m_IniFileTemplate, section, m_ParameterValue[entry])};
}

bool SetupModel::AddListEntry(const QString& sectionNodeKey, const QString& answer)
{
    const QString name = answer.section(u'=', 0, 0);
    if (name.isEmpty())
        return false;
    const QString section = KeyField(sectionNodeKey, 1);
    const bool fromEntry = !KeyField(sectionNodeKey, 3).isEmpty();
    // The old value "?" makes the entry count as changed, so Save writes it.
    const qsizetype i = NewParameter(NewEntryOldValue, GetField(answer, 1, "="), false);
    m_ListEntries.insert(i);
    const QString key = "K|" + section + u'|' + name + u'|' + QString::number(i);

    // Added from an entry, the new one becomes that entry's sibling; added from a folder, it goes
    // under the folder.
    const QString shownParent = fromEntry ? m_TreeView_Parameters.ParentOf(sectionNodeKey) : sectionNodeKey;
    const QString modelParent = fromEntry ? m_TreeView_IniFile.ParentOf(sectionNodeKey) : sectionNodeKey;
    const ParameterNode* tagSource = m_TreeView_Parameters.Find(shownParent.isEmpty() ? sectionNodeKey : shownParent);
    // The tag comes from the shown parent, or else from the clicked node; without either, level 0
    // and no category are used.
    const QString tag = tagSource != nullptr ? tagSource->tag : SettingLevels::NodeLevelAndCategory(0, QString());
    // An entry whose list has no folder stands at the top level, as its siblings do.
    m_TreeView_IniFile.Add(modelParent, ParameterNode{key, name, tag});
    if (m_TreeView_Parameters.Add(shownParent, ParameterNode{key, name, tag}))
        SetNewParameterValueToNode(key, m_ParameterDefault[i]);
    return true;
}

bool SetupModel::RemoveListEntry(const QString& key)
{
    if (!IsParameterKey(key))
        return false;
    // The file is written before the trees change, so a failed write leaves the entry in both
    // trees.
    if (!Profile::WriteString(KeyField(key, 1), KeyField(key, 2), QString(), IniFilePath()))
        return false;
    m_TreeView_Parameters.Remove(key);
    m_TreeView_IniFile.Remove(key);
    return true;
}
