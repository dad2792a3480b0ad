#pragma once

#include "editors/ParameterTree.h"
#include "editors/SettingTemplate.h"

#include "core/settings/Settings.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

// What the settings editor knows, without widgets: the settings files of a data folder, the
// parameters of the one being edited (from its templates and its values), the filtered
// tree the user sees, and the commands on them.
class SetupModel {
public:
    // The question of the input box for a new list entry.
    struct EntryQuestion {
        QString prompt;
        qint32 titleText = 0;
        QString proposal;
    };

    // Reads the language, the settings files and the categories of a data folder ("/" at its end).
    void Open(const QString& dataFolder);
    // Names without ".ini", one per file whatever its letter case.
    const QStringList& IniFiles() const { return m_IniFiles; }
    const QList<std::pair<qint16, QString>>& Categories() const { return m_Categories; }
    const QString& Language() const { return m_Language; }
    const QString& IniFileTemplate() const { return m_IniFileTemplate; }
    const QString& SelectedIniFile() const { return m_SelectedIniFile; }
    QString IniFilePath() const;

    // False when the file is the one shown and is no receiver port file: nothing to build.
    bool NeedsBuild(const QString& iniFile) const;
    void ChooseIniFile(const QString& iniFile);
    void BuildParameterTree();
    void FilterParameterTree(qint16 level, qint16 category, bool showDefaultOnly);

    // Every value change comes through here; the node of either tree is refreshed in both.
    void SetNewParameterValueToNode(const QString& key, const QString& newValue);

    struct SaveResult {
        // Each "key: what it takes" of a changed value its template refuses; nothing is then written.
        QStringList refused;
        // The keys whose write failed; they stay changed.
        QStringList failed;
    };
    // Writes every changed value, or none when any of them is not what its setting takes.
    SaveResult Save();
    void SetOldValue(const QString& key);
    void SetDefault(const QString& key);
    void DefaultAll();
    void DefaultNonExist();
    // A value typed into the value box; while the editors are being filled it marks nothing.
    void TypeValue(const QString& key, const QString& text, bool loadingEditor);

    EntryQuestion AddEntryQuestion(const QString& sectionNodeKey);
    // The answer to the question; false when it names no key and nothing is added.
    bool AddListEntry(const QString& sectionNodeKey, const QString& answer);
    // Deletes the entry from the file at once; false when the file could not be written.
    bool RemoveListEntry(const QString& key);

    static bool IsParameterKey(const QString& key) { return key.startsWith(QStringLiteral("K|")); }
    // The template section of a parameter (its INI key, or a list's section name).
    qsizetype ParameterIndex(const QString& key) const;
    bool IsListNode(const QString& key) const;
    QString TemplateValueOf(const QString& key, const QString& templateKey);

    const ParameterTree& TreeView_IniFile() const { return m_TreeView_IniFile; }
    const ParameterTree& TreeView_Parameters() const { return m_TreeView_Parameters; }

    const QString& ParameterValue(qsizetype i) const { return m_ParameterValue[i]; }
    const QString& ParameterOldValue(qsizetype i) const { return m_ParameterOldValue[i]; }
    const QString& ParameterDefault(qsizetype i) const { return m_ParameterDefault[i]; }
    bool ParameterMissing(qsizetype i) const { return m_ParameterMissing[i]; }

    bool SaveEnabled() const { return m_SaveEnabled; }
    bool DefaultEnabled() const { return m_DefaultEnabled; }
    bool SetOldValueEnabled() const { return m_SetOldValueEnabled; }
    // A node was clicked: the buttons that reset a value wait for its parameter.
    void DisableValueButtons() { m_DefaultEnabled = m_SetOldValueEnabled = false; }

private:
    QString TemplateFile(const QString& section) const;
    QStringList RefusedValues();
    qsizetype NewParameter(const QString& oldValue, const QString& defaultValue, bool missing);
    void AddFolders(const QString& path, const QString& listPart, const QString& tag, QString& parent);
    void AddParameters(const SettingsFileRead& iniText, const QString& section, const QString& name, const QString& parent,
                       bool list);
    void RefreshNode(ParameterNode& node, qsizetype i) const;
    void TakeValueFrom(const QString& key, const QStringList& values);
    void Copy(const QString& key);

    QString m_DataFolder;
    QString m_Language;
    QStringList m_IniFiles;
    QStringList m_IniFileNames;
    QList<std::pair<qint16, QString>> m_Categories;
    QString m_SelectedIniFile;
    QString m_IniFileTemplate;
    QString m_LastIniFileTemplate;
    SettingTemplate m_Template;

    QStringList m_ParameterOldValue;
    QStringList m_ParameterValue;
    QStringList m_ParameterDefault;
    QList<bool> m_ParameterMissing;
    QSet<qsizetype> m_ListEntries;
    ParameterTree m_TreeView_IniFile;
    ParameterTree m_TreeView_Parameters;

    qint16 m_level = 0;
    qint16 m_category = 0;
    bool m_showDefaultOnly = false;
    bool m_IsBuildingTree = false;
    bool m_SaveEnabled = false;
    bool m_DefaultEnabled = false;
    bool m_SetOldValueEnabled = false;
};
