#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QStringList>
#include <QTime>

#include <array>
#include <functional>

// Directions of a traffic line and indexes of the byte counters.
enum TrafficDirection : int { TcpReceived = 0, TcpSent = 1, ComReceived = 2, ComSent = 3 };

// The traffic list `List_Debug` with its counters (`AddTrafficLine`): every byte
// in both directions, the newest 500 lines, four byte counters and the longest time from a
// "TCP Tx" line to the next "TCP Rx" line. A list model, so the window only shows it.
class TrafficLog : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int MaxLines = 500;

    explicit TrafficLog(QObject* parent = nullptr);

    // `Check_DebugInHex`.
    void SetHexDisplay(bool hex) { m_hex = hex; }
    bool HexDisplay() const { return m_hex; }

    // `AddTrafficLine`: the bytes are shown first (as numbers), then the text (as characters);
    // the serial routines pass bytes, all others text.
    void Add(int direction, const QByteArray& bytes, const QByteArray& text);

    // One line as the list shows it, at the given time of day.
    static QString FormatLine(int direction, const QByteArray& bytes, const QByteArray& text, bool hex,
                              const QTime& time);

    qint32 ByteCount(int direction) const { return m_byteCounts.at(direction); }
    // Seconds.
    float LongestResponse() const { return m_longestResponse; }
    // `Command_Reset`: the four byte counters and the longest response time to 0.
    void ResetCounters();

    QStringList Lines() const { return m_lines; }

    // The clock of the lines and the response time; the real time of day unless a test sets one.
    void SetClock(std::function<QTime()> clock);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    void LineAdded(int row);

private:
    QTime Now() const;

    QStringList m_lines;
    std::array<qint32, 4> m_byteCounts{};
    float m_longestResponse = 0;
    // Seconds since midnight of the latest "TCP Tx" line; 0 until the first.
    double m_lastSend = 0;
    bool m_hex = false;
    std::function<QTime()> m_clock;
};
