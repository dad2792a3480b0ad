/*
 * Pins GetNextTranslation, which walks the translations of a port's slot one after another. A null
 * current gives the first, each call gives the one after the one passed, and the end of the list
 * gives null.
 */
#include "intake/lookup/TranslationSequence.h"

#include "TestSupport.h"
#include "intake/translations/TranslationState.h"
#include "ports/port/PortRegistry.h"

#include <gtest/gtest.h>

namespace {

class TranslationSequence : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Translation and port data are shared, so they are reset both before and after each test.
        ResetTranslationData();
        ResetPortData();
    }
    void TearDown() override
    {
        ResetPortData();
        ResetTranslationData();
    }

    std::shared_ptr<cPort> Port(const QByteArray& translate) const
    {
        // Writes Port1's settings with the given Translate lines, then initializes the port and
        // reloads its translations so that its slots are filled.
        data.Write("Settings/Port1.ini", "[General]\r\nPortType=TCPC\r\n[Translate]\r\n" + translate);
        auto port = std::make_shared<cPort>();
        EXPECT_TRUE(port->InitializePort("Port1", PortData().Ports));
        port->ReLoadPortTranslations(true);
        return port;
    }

    TempDataFolder data;
};

TEST_F(TranslationSequence, SlotListInOrderThenNone)
{
    const auto port = Port("SIA=A,B\r\n");
    const auto a = GetNextTranslation(port.get(), 8, nullptr);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_FileName, "A");
    const auto b = GetNextTranslation(port.get(), 8, a.get());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_FileName, "B");
    EXPECT_EQ(GetNextTranslation(port.get(), 8, b.get()), nullptr);

    EXPECT_EQ(GetNextTranslation(port.get(), 12, nullptr), nullptr) << "empty slot";
    // A translation that is not in the slot's list, even one of the same name, ends the walk.
    cTranslate stranger;
    stranger.m_FileName = "A";
    EXPECT_EQ(GetNextTranslation(port.get(), 8, &stranger), nullptr);
}

TEST_F(TranslationSequence, WithoutAPortTheDefaultTranslationOnce)
{
    // With no port, the walk has one step: the default translation, which holds no ID codes and is
    // not among the loaded translations.
    const auto first = GetNextTranslation(nullptr, 8, nullptr);
    EXPECT_EQ(first, TranslationData().DefaultTranslation);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->m_IdCodes.IsEmpty());
    EXPECT_FALSE(TranslationData().Translations.contains(first));
    EXPECT_EQ(GetNextTranslation(nullptr, 8, first.get()), nullptr);
}

}  // namespace
