/*
 * Expands a rule text item by item from the template scanner, with directives off. Tag values come
 * from the document through a cache that lives for one call. The cache limit and the length check
 * bound the work a rule can cause, whatever the document or the widths hold.
 */
#include "intake/fieldrules/XMLFieldRule.h"

#include "core/templates/TemplateScanner.h"
#include "core/text/StringHelpers.h"
#include "platform/ValueConversion.h"

#include <QHash>

namespace {

using namespace XMLFieldRuleLimits;

// The tag values of one expansion, each looked up once.
class TagValues {
public:
    explicit TagValues(const QString& document) : m_Document(document) {}

    // Keys are lower-cased, so [Name] and [NAME] share one cached value, and an empty tag is
    // stored as empty without a search. Once MaxTagLookups tags are held, a new tag gives null and
    // its placeholder stays as written.
    const QString* Find(const QString& tag)
    {
        const QString key = tag.toLower();
        if (const auto found = m_Values.constFind(key); found != m_Values.cend())
            return &found.value();
        if (m_Values.size() >= MaxTagLookups)
            return nullptr;
        return &m_Values.insert(key, tag.isEmpty() ? QString() : GetXmlTagValue(m_Document, tag)).value();
    }

private:
    const QString& m_Document;
    QHash<QString, QString> m_Values;
};

}  // namespace

QString EvaluateXMLFieldRule(const QString& XMLDocument, const QString& RuleText)
{
    TagValues tagValues(XMLDocument);
    QString result;
    for (const TemplateItem& item :
         TemplateScanner::Scan(RuleText, TemplateScanner::Directives::Off)) {
        // The check runs before each item, so one item can overshoot MaxLength until the final
        // truncate.
        if (result.size() >= MaxLength)
            break;
        switch (item.kind) {
        case TemplateItem::Kind::CharacterCode:
            result += item.character;
            break;
        case TemplateItem::Kind::Placeholder:
            if (const QString* value = tagValues.Find(item.name))
                result += item.WithRangeAndWidth(*value);
            else
                result += item.written;
            break;
        default:
            result += item.written;
            break;
        }
    }
    result.truncate(MaxLength);
    return result;
}
