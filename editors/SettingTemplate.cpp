/*
 * Loads a settings template file once per name and looks up section keys in it. A value is either
 * the rest of its line or a "{...}" block that may span lines. ParameterSections lists headers
 * that stand alone on a line and are not TEMPLATE sections. The remaining helpers derive a
 * template name, a section name or a select kind from plain text.
 */
#include "editors/SettingTemplate.h"

#include "core/settings/SettingValue.h"
#include "platform/Ansi.h"

#include <QFile>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// A block value loses the line breaks at both of its ends, those made from "\n" as well.
QString BlockValue(const QString& text, qsizetype open)
{
    // A block without "}" runs to the text's end.
    qsizetype close = text.indexOf(u'}', open + 1);
    if (close < 0)
        close = text.size();
    QString value = text.mid(open + 1, close - open - 1);
    value.replace(QStringLiteral("\\n"), CrLf);
    // Example: "{\r\nA\\nB\r\n}" yields "A\r\nB".
    while (value.size() >= 2 && value.endsWith(CrLf))
        value.chop(2);
    while (value.size() >= 2 && value.startsWith(CrLf))
        value.remove(0, 2);
    return value;
}

bool StartsHeader(const QString& text, qsizetype open)
{
    // A "[" at the first or second character counts as a line start.
    return open <= 1 || (text.at(open - 1) == u'\n' && text.at(open - 2) == u'\r');
}

}  // namespace

void SettingTemplate::LoadTemplateFile(const QString& fileName)
{
    // The same name returns at once, even when the earlier read failed and the text is empty.
    if (fileName == m_TemplateFileName)
        return;
    m_TemplateText.clear();
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            m_TemplateText = Ansi::Decode(bytes);
    }
    // The name is recorded even after a failed read, so the file reads as empty until another name
    // is loaded.
    m_TemplateFileName = fileName;
}

QString SettingTemplate::GetTemplateValue(const QString& section, const QString& key,
                                          const QString& defaultValue) const
{
    return ValueIn(m_TemplateText, section, key, defaultValue);
}

QString SettingTemplate::ValueIn(const QString& text, const QString& section, const QString& key,
                                 const QString& defaultValue)
{
    const qsizetype header = text.indexOf(u'[' + section + u']', 0, Qt::CaseInsensitive);
    if (header < 0)
        return defaultValue;
    const qsizetype nextHeader = text.indexOf(QStringLiteral("\r\n["), header);
    // The section ends just past the line break before the next header, so a key found only in a
    // later section is rejected.
    const qsizetype sectionEnd = nextHeader < 0 ? text.size() : nextHeader + 2;
    // The key need not begin a line: "MaxLevel=" holds "Level=", and so may an earlier value.
    const qsizetype found = text.indexOf(key + u'=', header + 1, Qt::CaseInsensitive);
    if (found < 0 || found >= sectionEnd)
        return defaultValue;
    const qsizetype start = found + key.size() + 1;
    // A value that starts with "{" is read as a block.
    if (start < text.size() && text.at(start) == u'{')
        return BlockValue(text, start);
    const qsizetype lineEnd = text.indexOf(CrLf, start);
    // A last line without a line break runs to the text's end.
    return text.mid(start, lineEnd < 0 ? -1 : lineEnd - start);
}

QStringList SettingTemplate::ParameterSections(const QString& text)
{
    QStringList sections;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'[', from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0)
            break;
        from = close + 1;
        // Only a "[" at a line start whose "]" is followed by a line break makes a header; the
        // search moves on either way.
        if (!StartsHeader(text, open) || text.mid(close + 1, 2) != CrLf)
            continue;
        const QString name = text.mid(open + 1, close - open - 1);
        // Sections named "TEMPLATE" or "TEMPLATE/..." are left out.
        if (name.section(u'/', 0, 0).compare(u"TEMPLATE", Qt::CaseInsensitive) != 0)
            sections.append(name);
    }
    return sections;
}

QString SettingTemplate::IniFileTemplateOf(const QString& selectedIniFile)
{
    // The prefix test ignores case, so "port3.ini" gives "Port".
    return selectedIniFile.left(4).toUpper() == u"PORT" ? QStringLiteral("Port") : selectedIniFile;
}

QString SettingTemplate::SectionOfFileName(const QString& fileName, const QString& iniFileTemplate,
                                           const QString& language)
{
    // One character after the template and the language plus five characters at the end are cut
    // off. With template "Port" and language "EN", "Port_Modem_EN.INI" gives start 5 and length
    // 17-5-7=5, which is "Modem".
    const qsizetype start = iniFileTemplate.size() + 1;
    const qsizetype length = fileName.size() - start - (language.size() + 5);
    return length > 0 ? fileName.mid(start, length) : QString();
}

QString SettingTemplate::SelectKind(const QString& select)
{
    // The text before the first "=" in upper case; the whole text when there is no "=".
    return select.section(u'=', 0, 0).toUpper();
}

qint16 SettingTemplate::ReadNumber(const QString& text)
{
    return SettingValue::Int16(text);
}
