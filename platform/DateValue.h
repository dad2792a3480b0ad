#pragma once

#include <QDateTime>

#include <utility>

// The platform date value: days since 1899-12-30 00:00 as a double, local wall time,
// the fraction the time of day. Before the base date the whole part counts back while
// the fraction still counts forward (-1.25 is 1899-12-29 06:00).
class DateValue {
public:
    DateValue() = default;
    explicit DateValue(double serial) : m_serial(serial) {}

    double Serial() const { return m_serial; }
    bool IsZero() const { return m_serial == 0.0; }
    // A value the conversions take: finite and within a billion days of the base date. Others
    // (a damaged record's bytes) are no date at all.
    bool IsValid() const;

    // Whole seconds: a fraction of a second in the QDateTime is dropped.
    static DateValue FromDateTime(const QDateTime& dateTime);
    QDateTime ToDateTime() const;

    // Out-of-range parts roll over (month 13 is January of the next year, day 0 the last
    // day of the month before); years 0-29 mean 2000-2029, 30-99 mean 1930-1999.
    static DateValue DateSerial(int year, int month, int day);
    // A time of day as the fraction of a day; hours past 24 or negative parts roll over.
    static DateValue TimeSerial(int hour, int minute, int second);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 1 = Sunday ... 7 = Saturday.
    int Weekday() const;
    // The calendar date and the time of day in one conversion; the date is invalid out of range.
    std::pair<QDate, QTime> CalendarParts() const;

    DateValue DatePart() const;
    DateValue TimePart() const;

    // Adds days (fractions are parts of a day) the way the platform's date arithmetic does.
    DateValue AddDays(double days) const;
    DateValue AddSeconds(double seconds) const;

    friend bool operator==(const DateValue& a, const DateValue& b) { return a.m_serial == b.m_serial; }
    friend auto operator<=>(const DateValue& a, const DateValue& b) { return a.m_serial <=> b.m_serial; }

private:
    double m_serial = 0.0;
};
