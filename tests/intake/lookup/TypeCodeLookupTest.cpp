#include "EntryStation.h"
#include "ports/TranslationRefresh.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// tests/fixtures/typecodes: ID code at 1 (4), priority at 5 (1), type code at 6 (2); type
// codes with repeats, case twins, codes that look like patterns, a code with blanks around it
// and one outside ASCII.
class TypeCodeLookup : public ::testing::Test {
protected:
    const EntryStation station{QStringLiteral("typecodes"), QStringLiteral("PortKinds")};
};

// The lookup as a walk of every entry in file order, stopping at the first equal code.
const cTypeCode* WalkFirst(const cTranslate& translation, const QString& typeCode)
{
    for (const TypeCodeCollection::Entry& entry : translation.m_TypeCodes) {
        if (entry->m_TypeCode == typeCode)
            return entry.get();
    }
    return nullptr;
}

// The event's type text, reset type code and priority.
QString Result(const cAlarm& alarm)
{
    return alarm.m_TranslatedTypeCode + u'|' + alarm.m_ResetTypeCode + u'|' + alarm.m_TranslatedPrio;
}

// What the walk gives for the event's type code, the cut values when it finds nothing.
QString WalkResult(const cTranslate& translation, const cAlarm& alarm)
{
    if (const cTypeCode* entry = WalkFirst(translation, alarm.m_TypeCode))
        return entry->m_Name + u'|' + entry->m_ResetTypeCode + u'|' + QString::number(entry->m_Prio);
    return alarm.m_TypeCode + QStringLiteral("||") + alarm.m_Prio;
}

struct Case {
    const char* what;
    QString codeText;
    QString forced;
    QString expected;
};

void ExpectLookups(const EntryStation& station, std::initializer_list<Case> cases)
{
    const cTranslate& translation = *FindTranslation("Kinds");
    for (const Case& c : cases) {
        const cAlarm& alarm = *station.EnterText(c.codeText, c.forced);
        EXPECT_EQ(Result(alarm), c.expected) << c.what;
        EXPECT_EQ(Result(alarm), WalkResult(translation, alarm)) << c.what;
    }
}

TEST_F(TypeCodeLookup, IndexGivesWhatTheWalkGives)
{
    ExpectLookups(station,
                  {
                      {"first of a repeated code wins", "10010BA", "", "Burglary|BR|3"},
                      {"case matters", "10010ba", "", "burglary lower||2"},
                      {"mixed case is another code", "10010Ba", "", "Ba||0"},
                      {"plain match", "10010BR", "", "Burglary restored||1"},
                      {"star is a letter", "10010B*", "", "Star||6"},
                      {"no wildcard", "10010BX", "", "BX||0"},
                      {"no prefix match", "10010B", "", "B||0"},
                      {"blanks trimmed in the file", "10010AB", "", "Blanks||8"},
                      {"blanks kept in the event", "10010A ", "", "A ||0"},
                      {"code outside ASCII", QString::fromLatin1("10010\xC4\xD6"), "", "Umlauts||9"},
                      {"empty cut code", "10010", "", "||0"},
                      {"forced code replaces the cut one", "10010BA", "BR", "Burglary restored||1"},
                      {"forced code is no range", "10010BA", "2", "2||0"},
                      {"forced code longer than the field", "10010BA", "1-3", "Range||7"},
                  });
}

TEST_F(TypeCodeLookup, IndexFollowsReloadedTypeCodes)
{
    // The file as the editor saves it: BA gone, a new code, the repeat of ba now first.
    station.folder.Write("Settings/Kinds.TypeCode", "ba;-1;lower again;\r\n"
                                                    "NEW;4;New kind;BR\r\n"
                                                    "ba;2;burglary lower;\r\n"
                                                    "BR;1;Restored renamed;\r\n");
    ReconcilePortTranslations(false);
    ASSERT_EQ(FindTranslation("Kinds")->m_TypeCodes.Count(), 4);
    ExpectLookups(station, {
                               {"removed code", "10010BA", "", "BA||0"},
                               {"added code", "10010BA", "NEW", "New kind|BR|4"},
                               {"new first of a repeat", "10010ba", "", "lower again||-1"},
                               {"changed entry", "10010BR", "", "Restored renamed||1"},
                           });

    // An emptied file leaves no type code to find.
    station.folder.Write("Settings/Kinds.TypeCode", "; none\r\n");
    ReconcilePortTranslations(false);
    EXPECT_EQ(FindTranslation("Kinds")->m_TypeCodes.Count(), 0);
    ExpectLookups(station, {{"nothing left", "10010BR", "", "BR||0"}});
}

}  // namespace
