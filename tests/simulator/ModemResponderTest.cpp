/*
 * Tests ModemResponder and its SimStore. In GSM mode the responder buffers arriving bytes, cuts a
 * line at each CR and answers it with OK. A line containing AT+CMGR=n instead gets the message in
 * store slot n, then OK, and the slot is emptied. Number is the sender written into the +CMGR
 * header. Each answer can hold several sends, and Overflowed reports a buffer dropped for growing
 * past BufferCap without a CR.
 */
#include "TestSupport.h"

#include "simulator/ModemResponder.h"
#include "simulator/SimulatorMode.h"

#include <gtest/gtest.h>

namespace {

const QString Number = QStringLiteral("+46701234567");
const QByteArray Ok = "\r\nOK\r\n";

// One responder and one store live through each test, so buffered bytes and stored messages carry
// from one Receive call to the next. The helper returns only the sends.
struct ModemResponderTest : ::testing::Test {
    QList<QByteArray> Receive(const QByteArray& bytes, int mode = ModeGsm)
    {
        return modem.Receive(bytes, mode, store, Number).Sends;
    }
    ModemResponder modem;
    SimStore store;
};

TEST_F(ModemResponderTest, AnyLineButAReadIsAnsweredOk)
{
    EXPECT_EQ(Receive("AT\r"), QList<QByteArray>{Ok});
    // The bare CR is an empty line and is still answered.
    EXPECT_EQ(Receive("\r"), QList<QByteArray>{Ok});  // the empty line too
    EXPECT_EQ(Receive("AT+CMGF=1\r\n"), QList<QByteArray>{Ok});
    // The LF left after the CR is removed from the next line.
    EXPECT_TRUE(modem.Buffer() == "\n");
    // The leftover LF is dropped before this line is read, so nothing remains afterwards.
    EXPECT_EQ(Receive("ATE0\r"), QList<QByteArray>{Ok});
    EXPECT_TRUE(modem.Buffer().isEmpty());
}

TEST_F(ModemResponderTest, ReadOfAStoredSlotGivesTheMessageThenOkAndEmptiesTheSlot)
{
    // The first Store goes to slot 1 and returns its number.
    ASSERT_EQ(store.Store("ALARM 12"), 1);
    const QList<QByteArray> expected = {
        "\r\n+CMGR:\"REC UNREAD\",\"+46701234567\",\"17/09/03 16h10m51s\"\r\nALARM 12\r\n", Ok};
    // The message and the OK arrive as two separate sends.
    EXPECT_EQ(Receive("AT+CMGR=1\r"), expected);
    EXPECT_TRUE(store.Read(1).isEmpty());
    // A second read finds the slot empty.
    EXPECT_EQ(Receive("AT+CMGR=1\r"), (QList<QByteArray>{"\r\n+CMGR: 0,,0\r\n", Ok}));
}

TEST_F(ModemResponderTest, SlotNumbersOutsideOneToTwentyGiveError)
{
    const QList<QByteArray> error = {"\r\nERROR\r\n"};
    // A slot outside 1 to 20, or no number, or one that is not numeric, gets a single ERROR send
    // with no OK after it.
    EXPECT_EQ(Receive("AT+CMGR=21\r"), error);
    EXPECT_EQ(Receive("AT+CMGR=0\r"), error);
    EXPECT_EQ(Receive("AT+CMGR=\r"), error);
    EXPECT_EQ(Receive("AT+CMGR=x\r"), error);
    // 20.4 rounds to 20, an empty slot.
    EXPECT_EQ(Receive("AT+CMGR=20.4\r"), (QList<QByteArray>{"\r\n+CMGR: 0,,0\r\n", Ok}));
}

TEST_F(ModemResponderTest, ReadCommandAnywhereInTheLine)
{
    store.Store("X");
    // The command is found after leading junk too. Two sends are the message and the OK.
    EXPECT_EQ(Receive("xxAT+CMGR=1\r").size(), 2);
    EXPECT_TRUE(store.Read(1).isEmpty());
}

TEST_F(ModemResponderTest, TwoCommandsInOneChunkAreAnsweredInOrder)
{
    store.Store("A");
    // Each CR ends one command, and the answers keep the order in which their commands arrived.
    const QList<QByteArray> answers = Receive("AT\rAT+CMGR=1\r");
    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(answers[0], Ok);
    EXPECT_TRUE(answers[1].startsWith("\r\n+CMGR:\"REC UNREAD\""));
    EXPECT_EQ(answers[2], Ok);
}

TEST_F(ModemResponderTest, ACommandSplitOverTwoArrivalsIsAnsweredWhenItsCrArrives)
{
    store.Store("B");
    // Without a CR nothing is answered and the bytes wait in the buffer.
    EXPECT_TRUE(Receive("AT+CM").isEmpty());
    EXPECT_EQ(modem.Buffer(), "AT+CM");
    // The CR completes the read, giving two sends, and the text after it waits for its own CR.
    EXPECT_EQ(Receive("GR=1\rAT").size(), 2);
    EXPECT_EQ(modem.Buffer(), "AT");
}

TEST_F(ModemResponderTest, InOtherModesTheBytesAreDropped)
{
    for (const int mode : {ModeKdm600, ModeGoogolT1, ModeText, ModeRsm02, ModeXml}) {
        // Outside GSM mode nothing is answered and nothing is buffered, with or without a CR.
        EXPECT_TRUE(Receive("AT\r", mode).isEmpty());
        EXPECT_TRUE(Receive("AT", mode).isEmpty());
        EXPECT_TRUE(modem.Buffer().isEmpty());
    }
}

TEST_F(ModemResponderTest, ABufferWithoutCrBeyondItsCapIsEmptied)
{
    // Exactly BufferCap bytes without a CR are still kept.
    const ModemResponder::Answer first = modem.Receive(QByteArray(ModemResponder::BufferCap, 'A'), ModeGsm, store, Number);
    EXPECT_FALSE(first.Overflowed);
    // One byte past the cap empties the buffer and sets Overflowed.
    const ModemResponder::Answer second = modem.Receive("A", ModeGsm, store, Number);
    EXPECT_TRUE(second.Overflowed);
    EXPECT_TRUE(modem.Buffer().isEmpty());
    // After the overflow the responder works normally again.
    EXPECT_EQ(Receive("AT\r"), QList<QByteArray>{Ok});
}

TEST(SimStoreTest, TwentySlotsFilledInOrder)
{
    SimStore store;
    // Slots are taken from 1 upwards, each Store returning the slot it used.
    for (int slot = 1; slot <= SimStore::SlotCount; ++slot)
        ASSERT_EQ(store.Store("m" + QByteArray::number(slot)), slot);
    // With all SlotCount slots full, Store returns no value.
    EXPECT_FALSE(store.Store("21st").has_value());
    EXPECT_EQ(store.Read(20), "m20");
    store.Empty(7);
    // An emptied slot is used again by the next Store.
    EXPECT_EQ(store.Store("again"), 7);
    // Slots outside 1 to 20 read as empty.
    EXPECT_TRUE(store.Read(0).isEmpty());
    EXPECT_TRUE(store.Read(21).isEmpty());
}

TEST(SimStoreTest, AnEmptyTextLeavesItsSlotEmpty)
{
    SimStore store;
    // Storing empty text reports slot 1 but leaves it empty, so the next Store gets slot 1 again.
    EXPECT_EQ(store.Store(QByteArray()), 1);
    EXPECT_EQ(store.Store("x"), 1);
}

}  // namespace
