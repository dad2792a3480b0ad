#include "LinkRecordSamples.h"

#include "core/events/StoredEventList.h"
#include "core/events/cAlarm.h"
#include "link/server/StoreAnswer.h"
#include "link/wire/LinkEventRecord.h"
#include "link/wire/StationLinkCommand.h"
#include "link/wire/StationLinkFrame.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<const cAlarm> Event(qint32 number)
{
    auto alarm = std::make_shared<cAlarm>(SampleAlarm());
    alarm->m_FilePointer = number;
    return alarm;
}

// The record numbers of the answer's frames, each checked to be the INITIALEVENT of its event.
QList<qint32> Sent(StoreAnswer& answer)
{
    QList<qint32> numbers;
    int code = 0;
    QByteArray frame;
    while (answer.Next(code, frame) == ClientAnswer::Step::Frame) {
        EXPECT_EQ(code, CodeOf(StationLinkCommand::INITIALEVENT));
        cAlarm sent;
        EXPECT_TRUE(LinkEventRecord::Parse(frame.mid(StationLinkFrame::HeaderSize), sent));
        EXPECT_EQ(frame.mid(StationLinkFrame::HeaderSize), LinkEventRecord::Build(*Event(sent.m_FilePointer)));
        numbers << sent.m_FilePointer;
    }
    return numbers;
}

// Answers asked for one after another share the store's copy while events were only added,
// yet each sends the store as it stood when it was asked for.
TEST(StoreAnswerTest, EachAnswerSendsTheStoreAsItWasAskedFor)
{
    StoredEventList store;
    for (qint32 number = 1; number <= 3; ++number)
        store.push_back(Event(number));
    std::weak_ptr<const StoreAnswer::Copy> last;
    const auto first = StoreAnswer::Of(store, last);
    const std::shared_ptr<const StoreAnswer::Copy> firstCopy = last.lock();
    store.push_back(Event(4));
    const auto second = StoreAnswer::Of(store, last);
    EXPECT_EQ(last.lock(), firstCopy);
    store.erase(store.begin() + 1);
    const auto third = StoreAnswer::Of(store, last);
    EXPECT_NE(last.lock(), firstCopy);
    store.push_back(Event(5));

    EXPECT_EQ(Sent(*first), (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(Sent(*second), (QList<qint32>{1, 2, 3, 4}));
    EXPECT_EQ(Sent(*third), (QList<qint32>{1, 3, 4}));
    EXPECT_EQ(first->BytesOwedAtLeast(), 0);
    // Answered, no answer holds the copies: events archived since can go.
    EXPECT_TRUE(last.expired());
}

TEST(StoreAnswerTest, ACopyFarBehindTheStoreIsMadeAnew)
{
    StoredEventList store;
    store.push_back(Event(1));
    std::weak_ptr<const StoreAnswer::Copy> last;
    const auto first = StoreAnswer::Of(store, last);
    for (qint32 number = 2; number <= qint32(StoreAnswer::MaxAdded) + 2; ++number)
        store.push_back(Event(number));
    const auto second = StoreAnswer::Of(store, last);
    ASSERT_FALSE(last.expired());
    EXPECT_EQ(last.lock()->events.size(), store.size());
    EXPECT_EQ(Sent(*first), QList<qint32>{1});
    EXPECT_EQ(Sent(*second).size(), qsizetype(store.size()));
}

}  // namespace
