// The list's sort order through folded texts is the order of a case-insensitive comparison of
// the texts themselves, for every pair of a table of awkward texts.
#include "mainwindow/lists/SortText.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(SortText, OrdersEveryPairAsTheCaseInsensitiveComparisonDoes)
{
    const QStringList texts = {
        "", "a", "A", "b", "B", "ab", "aB", "Ab", "10", "9", " 9", "bank", "Bank Main", "apotheke", "Apotheke",
        // Sharp s and its capital, which fold alone, not to "ss".
        QString::fromUtf8("straße"), "strasse", "STRASSE", QString::fromUtf8("STRAẞE"),
        // Final sigma, Kelvin sign, dotted capital I.
        QString::fromUtf8("ς"), QString::fromUtf8("σ"), QString::fromUtf8("Σ"), QString::fromUtf8("K"), "k",
        QString::fromUtf8("İ"), "i",
        // Beyond the basic plane, and the private-use area above the surrogates.
        QString::fromUtf8("𝐀"), QString::fromUtf8("𐐀"), QString::fromUtf8("𐐨"), QString(QChar(0xE000)),
        QString::fromUtf8("Ａ"), QString(QChar(0xFFFD)), "z",
    };
    for (const QString& left : texts) {
        for (const QString& right : texts) {
            const int expected = Sign(QString::compare(left, right, Qt::CaseInsensitive));
            const SortText a = SortText::Of(left, 0, 0);
            const SortText b = SortText::Of(right, 1, 1);
            const int got = SortText::Less(a, b) ? -1 : SortText::Less(b, a) ? 1 : 0;
            EXPECT_EQ(got, expected) << left.toStdString() << " vs " << right.toStdString();
        }
    }
}

// Code-unit order, as the other lists have it: U+1D400 is D835 DC00, below U+FF21.
TEST(SortText, ACharacterBeyondTheBasicPlaneSortsByItsSurrogates)
{
    const SortText beyond = SortText::Of(QString::fromUtf8("𝐀"), 0, 0);
    EXPECT_TRUE(SortText::Less(beyond, SortText::Of(QString::fromUtf8("Ａ"), 1, 1)));
    EXPECT_TRUE(SortText::Less(beyond, SortText::Of(QString(QChar(0xE000)), 1, 1)));
}

}  // namespace
