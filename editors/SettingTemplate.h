#pragma once

#include <QString>
#include <QStringList>

// The settings editor's template files: one per settings file (or family), INI section and
// language, in "Settings/Templates/". Holds the text of the one template loaded last.
class SettingTemplate {
public:
    // Reads FileName unless it is the name loaded last (case counts). A file that cannot be
    // read leaves an empty text, and its name is kept so it is not tried again at once.
    void LoadTemplateFile(const QString& fileName);
    QString GetTemplateValue(const QString& section, const QString& key, const QString& defaultValue) const;

    const QString& TemplateText() const { return m_TemplateText; }
    const QString& TemplateFileName() const { return m_TemplateFileName; }

    // The value of Key in Section of a template text; the section is found anywhere in the
    // text, the key anywhere after its header up to the next line that starts with "[".
    static QString ValueIn(const QString& text, const QString& section, const QString& key,
                           const QString& defaultValue);
    // The parameter sections of a template text in text order ("TEMPLATE" sections left out).
    static QStringList ParameterSections(const QString& text);
    // "Port" for every receiver port file, else the settings file's own name.
    static QString IniFileTemplateOf(const QString& selectedIniFile);
    // The INI section a template file describes, cut from its name.
    static QString SectionOfFileName(const QString& fileName, const QString& iniFileTemplate,
                                     const QString& language);
    // The kind word of a Select value: the text before its first "=", upper-cased.
    static QString SelectKind(const QString& select);
    // The leading number of a text, rounded half to even into 16 bits.
    static qint16 ReadNumber(const QString& text);

private:
    QString m_TemplateText;
    QString m_TemplateFileName;
};
