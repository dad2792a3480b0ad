/*
 * Tests small simulator helpers. ClipCaption and ClipBytes build the +CLIP button text and the
 * bytes it sends. RememberedList decides combo-list additions and removals. StreamCounter builds
 * an eight-digit code, and TestByteClock decides when a BEL test byte is due. Only StreamCounter
 * and TestByteClock keep state between calls, so each test builds fresh instances.
 */
#include "TestSupport.h"

#include "simulator/CallerIdentity.h"
#include "simulator/RememberedList.h"
#include "simulator/StreamCounter.h"
#include "simulator/TestByteClock.h"
#include "simulator/SimulatorMode.h"

#include <gtest/gtest.h>

namespace {

TEST(CallerIdentityTest, CaptionOfTheClipButton)
{
    // A number starting with '+' gets type 145, and any other numeric text gets 129.
    EXPECT_EQ(CallerIdentity::ClipCaption("+4612345"), "Send +CLIP:\"+4612345\",145");
    EXPECT_EQ(CallerIdentity::ClipCaption("0701234"), "Send +CLIP:\"0701234\",129");
    // Not numeric, or empty: the default number, which is international.
    EXPECT_EQ(CallerIdentity::ClipCaption("abc"), "Send +CLIP:\"" + CallerIdentity::DefaultNumber + "\",145");
    EXPECT_EQ(CallerIdentity::ClipCaption(""), "Send +CLIP:\"" + CallerIdentity::DefaultNumber + "\",145");
    EXPECT_TRUE(CallerIdentity::DefaultNumber.startsWith(u'+'));
}

TEST(CallerIdentityTest, ClipBytesFromTheSixthCharacter)
{
    // The first five characters, "Send ", are dropped and CR LF goes in front, whatever follows.
    EXPECT_EQ(CallerIdentity::ClipBytes("Send +CLIP"), "\r\n+CLIP");
    EXPECT_EQ(CallerIdentity::ClipBytes("Send +CLIP:\"0701\",129"), "\r\n+CLIP:\"0701\",129");
}

TEST(RememberedListTest, EnterAppendsANewNonEmptyTextOnce)
{
    QStringList entries;
    // An empty list accepts any non-empty text. Exact duplicates and empty text are refused.
    EXPECT_TRUE(RememberedList::ShouldAppend(entries, "1234"));
    entries << "1234";
    EXPECT_FALSE(RememberedList::ShouldAppend(entries, "1234"));
    EXPECT_FALSE(RememberedList::ShouldAppend(entries, ""));
    // Letter case counts.
    entries << "abc";
    EXPECT_TRUE(RememberedList::ShouldAppend(entries, "ABC"));
}

TEST(RememberedListTest, RemoveFindsTheFirstExactEntry)
{
    const QStringList entries = {"a", "b", "a"};
    // The index of the first exact match is returned, even when the text appears again later. No
    // match, including a difference only in case, gives -1.
    EXPECT_EQ(RememberedList::PositionToRemove(entries, "a"), 0);
    EXPECT_EQ(RememberedList::PositionToRemove(entries, "b"), 1);
    EXPECT_EQ(RememberedList::PositionToRemove(entries, "A"), -1);
    EXPECT_EQ(RememberedList::PositionToRemove(entries, "zz"), -1);
}

TEST(StreamCounterTest, CodeIsFiveCounterDigitsARandomDigitAnd15)
{
    StreamCounter stream;
    // The first five digits are the counter padded with zeros, then one digit from the draw, then
    // the fixed "15". Draws 0.0, 0.3, 0.5 and 0.999 give the digits 2, 4, 5 and 8.
    EXPECT_EQ(stream.Code(0.0), "00000215");
    EXPECT_EQ(stream.Code(0.999), "00000815");
    // Advance raises the counter by one, so the counter digits become 00001.
    stream.Advance();
    EXPECT_EQ(stream.Code(0.5), "00001515");
    // Only the last five digits of 123456 appear: 23456.
    stream.SetValue(123456);
    EXPECT_EQ(stream.Code(0.3), "23456415");
}

TEST(TestByteClockTest, BelEveryTwoSecondsInModesZeroOneAndFour)
{
    // Each pair of 1000 ms ticks reaches 2000 ms. The second tick returns true and starts the
    // count again, so the same clock gives false then true for every mode in turn.
    TestByteClock clock;
    EXPECT_FALSE(clock.Tick(1000, true, ModeKdm600));
    EXPECT_TRUE(clock.Tick(1000, true, ModeKdm600));
    EXPECT_FALSE(clock.Tick(1000, true, ModeGoogolT1));
    EXPECT_TRUE(clock.Tick(1000, true, ModeGoogolT1));
    EXPECT_FALSE(clock.Tick(1000, true, ModeRsm02));
    EXPECT_TRUE(clock.Tick(1000, true, ModeRsm02));
}

TEST(TestByteClockTest, OtherModesSendNothingButStillStartAgain)
{
    // In these modes no tick returns true, yet after two ticks the elapsed time is back at 0, so
    // the period still restarts.
    for (const int mode : {ModeText, ModeGsm, ModeXml}) {
        TestByteClock clock;
        EXPECT_FALSE(clock.Tick(1000, true, mode));
        EXPECT_FALSE(clock.Tick(1000, true, mode));
        EXPECT_EQ(clock.ElapsedMs(), 0);
    }
}

TEST(TestByteClockTest, UntickedTheTimeKeepsGrowingAndTheBelComesAtTheFirstTickedTick)
{
    TestByteClock clock;
    // Ticks with the flag false add their time but never fire, however far past 2000 ms it grows.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(clock.Tick(1000, false, ModeKdm600));
    EXPECT_EQ(clock.ElapsedMs(), 5000);
    // The first flagged tick fires at once, since 5000 + 1000 is already past the period.
    EXPECT_TRUE(clock.Tick(1000, true, ModeKdm600));
}

}  // namespace
