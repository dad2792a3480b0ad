// The languages offered at the first start: numeric extensions with a name line only.
#include "TestSupport.h"

#include "dialogs/LanguageFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageFiles, OffersNumberedFilesWithANameLine)
{
    TempDataFolder folder;
    folder.Write("QX_Lang.001", "0=Svenska\r\n100=Quelvar\r\n");
    folder.Write("QX_Lang.046", "100=Quelvar\r\n0=\r\n0=Dansk\r\n");
    folder.Write("QX_Lang.7", "0=Seven\r\n");
    folder.Write("QX_Lang.txt", "0=Text\r\n");
    folder.Write("QX_Lang.002", "100=No name line\r\n");
    // Only .001, .046 and .7 count: .txt is not numeric and .002 has no name line. In .046 the
    // empty 0= is passed over for the later 0=Dansk.
    const QList<LanguageChoice> choices = ListLanguageFiles(folder.Path());
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[0].name, "Svenska");
    EXPECT_EQ(choices[1].name, "Dansk");
    EXPECT_EQ(choices[1].number, 46);
    EXPECT_EQ(choices[2].number, 7);
    // The setting is the number padded to three digits: 7 gives "007".
    EXPECT_EQ(LanguageSetting(46), "046");
    EXPECT_EQ(LanguageSetting(7), "007");
}

}  // namespace
