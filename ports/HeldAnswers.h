#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <deque>
#include <functional>

// A receiver port's answers to what it received. A receiver drops a telegram once it has its
// answer, so an answer leaves only when the records written for what it answers are on the
// disk; the answers of one decoding pass wait together, and none overtakes an earlier one.
class HeldAnswers {
public:
    using Send = std::function<void(const QByteArray&)>;
    // What goes out in place of an answer whose records did not reach the disk; empty: nothing.
    using Unstored = std::function<QByteArray(const QByteArray&)>;

    // The answers of a pass that wrote the event store's records after ticket `before` up to
    // `after` (the same ticket when it wrote none).
    void Add(QList<QByteArray> answers, quint64 before, quint64 after);
    // Sends, in their order, the answers that no longer wait. True while some still wait.
    bool Release(const Send& send, const Unstored& unstored);
    void Clear() { m_Passes.clear(); }

private:
    struct Pass {
        QList<QByteArray> answers;
        quint64 before = 0;
        quint64 after = 0;
        bool settled = false;
        bool failed = false;
    };
    static void Settle(Pass& pass);

    std::deque<Pass> m_Passes;
};
