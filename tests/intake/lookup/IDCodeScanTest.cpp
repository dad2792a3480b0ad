/*
 * Checks the lookup of an ID code entry for an incoming code. CallerIdentity decides whether an
 * entry accepts the caller, and IsInService whether an entry is in service at a given time.
 * ScanIDCodes walks the entries in file order for the first that matches and accepts, and reports
 * reset holds along the way.
 */
#include "intake/lookup/IDCodeScan.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const DateValue Now = DateValue::DateSerial(2024, 3, 5).AddSeconds(12 * 3600);

// The defaults give an entry without an originator, with the only-from-originator flag set, and
// without a reset ID code.
std::shared_ptr<cIDCode> Entry(const char* idCode, const char* originator = "", bool onlyFromOriginator = true,
                               const char* resetIdCode = "")
{
    auto entry = std::make_shared<cIDCode>();
    entry->m_IdCode = idCode;
    entry->m_Originator = originator;
    entry->m_MatchCLIDToAcceptMessage = onlyFromOriginator;
    entry->m_ResetIdCode = resetIdCode;
    return entry;
}

TEST(CallerIdentity, AcceptsByTheCallersOriginator)
{
    // A false first flag accepts every entry. Otherwise, a strict entry needs its exact number. A
    // loose entry takes any number except the withheld text or an empty one. An entry without an
    // originator takes every caller.
    const CallerIdentity off{false, "+111", "Withheld"};
    const CallerIdentity caller{true, "+111", "Withheld"};
    const CallerIdentity other{true, "+999", "Withheld"};
    const CallerIdentity withheld{true, "Withheld", "Withheld"};
    const CallerIdentity none{true, "", "Withheld"};
    const auto plain = Entry("1");
    const auto strict = Entry("1", "+111", true);
    const auto loose = Entry("1", "+111", false);

    EXPECT_TRUE(off.Accepts(*strict));
    EXPECT_TRUE(caller.Accepts(*strict));
    EXPECT_FALSE(other.Accepts(*strict));
    EXPECT_TRUE(other.Accepts(*loose));
    EXPECT_TRUE(other.Accepts(*plain));
    EXPECT_FALSE(withheld.Accepts(*loose));
    EXPECT_TRUE(withheld.Accepts(*plain));
    EXPECT_FALSE(none.Accepts(*loose));
    EXPECT_TRUE(none.Accepts(*plain));
}

TEST(IsInService, ByModeAndPeriod)
{
    cIDCode idCode;
    const auto at = [](int minutes) { return Now.AddSeconds(minutes * 60.0); };
    // Mode 0 is never in service and mode 3 always is. Mode 2 needs the period to begin before now
    // and end after it; mode 1 needs only that it ends after now.
    struct Row {
        qint16 mode;
        int begin, end;
        bool inService;
    } rows[] = {
        {0, -10, 10, false}, {3, 10, -10, true}, {2, -10, 10, true}, {2, 5, 10, false},
        {2, -10, -5, false}, {2, 0, 10, false},  {1, 10, 20, true},  {1, -20, -10, false},
        {1, -20, 0, false},
    };
    for (const Row& row : rows) {
        idCode.m_ServiceMode = row.mode;
        idCode.m_ServicePeriodBegin = at(row.begin);
        idCode.m_ServicePeriodEnd = at(row.end);
        EXPECT_EQ(IsInService(idCode, Now), row.inService) << row.mode << " " << row.begin << " " << row.end;
    }
}

TEST(ScanIDCodes, FirstAcceptingEntryInFileOrder)
{
    IDCodeCollection idCodes;
    idCodes.Append(Entry("7", "+111"));
    idCodes.Append(Entry("8"));
    idCodes.Append(Entry("7", "+222", false));
    idCodes.Append(Entry("7"));

    const CallerIdentity caller{true, "+333", "Withheld"};
    // For caller +333, entry 0 wants +111 and entry 1 has another code, so entry 2, which takes
    // any number, matches. With no number, entry 2 refuses and entry 3 matches.
    EXPECT_EQ(ScanIDCodes(idCodes, "7", caller, false, Now).matchIndex, 2);
    EXPECT_EQ(ScanIDCodes(idCodes, "7", CallerIdentity{true, "+111", "W"}, false, Now).matchIndex, 0);
    EXPECT_EQ(ScanIDCodes(idCodes, "7", CallerIdentity{true, "", "W"}, false, Now).matchIndex, 3);
    EXPECT_EQ(ScanIDCodes(idCodes, "9", caller, false, Now).matchIndex, -1);

    // An entry appended after the first lookup is found in its place.
    idCodes.Append(Entry("9", "", true));
    EXPECT_EQ(ScanIDCodes(idCodes, "9", caller, false, Now).matchIndex, 4);
}

TEST(ScanIDCodes, ResetCheckCoversEntriesUpToTheMatch)
{
    IDCodeCollection idCodes;
    idCodes.Append(Entry("A1", "", true, "b2"));
    idCodes.Append(Entry("B2"));
    idCodes.Append(Entry("C3", "", true, "B2"));
    idCodes.At(2)->m_ServiceMode = 3;
    const CallerIdentity caller{false, "", "W"};

    // Codes match ignoring case, so b2 finds B2. A1, before the match, names b2 as its reset code,
    // so with the reset flag set the result is held.
    const IDCodeScanResult matched = ScanIDCodes(idCodes, "b2", caller, true, Now);
    EXPECT_EQ(matched.matchIndex, 1);
    EXPECT_TRUE(matched.held);
    // C3 stands after the match and is not looked at.
    EXPECT_FALSE(matched.resetTargetInService);

    EXPECT_FALSE(ScanIDCodes(idCodes, "b2", caller, false, Now).held);
    EXPECT_FALSE(ScanIDCodes(idCodes, "A1", caller, true, Now).held);
}

TEST(ScanIDCodes, WithoutMatchEveryEntryIsCheckedForResets)
{
    IDCodeCollection idCodes;
    idCodes.Append(Entry("B2", "+111", true));
    idCodes.Append(Entry("C3", "", true, "B2"));
    idCodes.At(1)->m_ServiceMode = 3;

    // The caller is refused, so nothing matches and every entry is scanned; C3, in service by mode
    // 3, names B2 as its reset code.
    const IDCodeScanResult result = ScanIDCodes(idCodes, "B2", CallerIdentity{true, "+999", "W"}, true, Now);
    EXPECT_EQ(result.matchIndex, -1);
    EXPECT_TRUE(result.held);
    EXPECT_TRUE(result.resetTargetInService);
    EXPECT_FALSE(ScanIDCodes(idCodes, "Z9", CallerIdentity{}, true, Now).held);
}

}  // namespace
