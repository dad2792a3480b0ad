#pragma once

#include "platform/DateValue.h"

#include <QDialog>

#include <array>

class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;
class QTimer;

// The begin and end of an ID code's service period, proposed and returned through
// PeriodChoice(). OK needs a change and an end after the begin; 15 seconds without a change
// close the dialog as a cancel.
class LoggingPeriod : public QDialog {
    Q_OBJECT
public:
    static constexpr int TickMs = 500;
    static constexpr int CloseAfterMs = 15000;
    static constexpr int BlinkBelowMs = 5000;

    explicit LoggingPeriod(QWidget* parent = nullptr);

    // Public so that a test need not wait for the clock.
    void RecalcIfOkButtonIsEnabled();
    void Timer_Unload_Timer();
    void Command_Ok_Click();
    void Command_Cancel_Click();

    bool Blinking() const { return m_bold; }
    DateValue ShownBegin() const { return m_ServicePeriodBegin; }
    DateValue ShownEnd() const { return m_ServicePeriodEnd; }

    std::array<QLabel*, 2> Label{};
    QDateEdit* DTPicker_StartDate;
    QTimeEdit* DTPicker_StartTime;
    QDateEdit* DTPicker_StopDate;
    QTimeEdit* DTPicker_StopTime;
    QPushButton* Command_Cancel;
    QPushButton* Command_Ok;
    QTimer* Timer_Unload;

private:
    void Form_Load();
    void SetButtonsBold(bool bold);

    int m_Delay = CloseAfterMs;
    DateValue m_ServicePeriodBegin;
    DateValue m_ServicePeriodEnd;
    bool m_bold = false;
};
