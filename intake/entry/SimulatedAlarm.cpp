/*
 * Builds random test calls from five draws and appends them to the alarm entry. Arguments takes
 * the draws as input, so the same draws always give the same call; Enter draws them fresh for each
 * event.
 */
#include "intake/entry/SimulatedAlarm.h"

#include "intake/entry/AlarmEntry.h"
#include "platform/Clock.h"

#include <QRandomGenerator>
#include <QVariant>

namespace SimulatedAlarm {

namespace {

// Scales a draw to an index from 0 to range-1: 0.7 with range 3 gives int(2.1) = 2.
int Whole(double draw, int range)
{
    // A draw is below 1, but keep the index in range whatever the generator gives.
    return qBound(0, int(draw * range), range - 1);
}

}  // namespace

AlarmEntryArguments Arguments(const DateValue& now, const std::array<double, 5>& draws)
{
    static const char* const protocols[] = {"P100", "Robofon", "GSM"};
    AlarmEntryArguments call;
    call.AlarmTime = QVariant::fromValue(now);
    call.ProtocolType = QString::fromLatin1(protocols[Whole(draws[0], 3)]);
    call.DefaultPrio = qint16(Whole(draws[1], 3) + 1);
    call.DefaultType = -1;
    // Indexes 4, 0 and 7 from the last three draws give "1137" + "5" + "1" + "1" + "8" =
    // "11375118".
    call.DefaultAlarmCode = QStringLiteral("1137") + QString::number(Whole(draws[2], 8) + 1) +
                            QString::number(Whole(draws[3], 3) + 1) + u'1' + QString::number(Whole(draws[4], 8) + 1);
    call.TranslationNumberToUse = 0;
    return call;
}

void Enter(int count)
{
    for (int i = 0; i < count; ++i) {
        std::array<double, 5> draws{};
        for (double& draw : draws)
            draw = QRandomGenerator::global()->generateDouble();
        // The time is read anew for each event.
        AppendAlarm(Arguments(Clock::Now(), draws));
    }
}

}  // namespace SimulatedAlarm
