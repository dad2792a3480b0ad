/*
 * A dialog that shows the service period held by PeriodChoice and lets the user edit its begin and
 * end as date and time. It writes them back, with PeriodChosen set, only when OK is pressed. A
 * half-second timer counts down from 15 seconds and each edit restarts it. In the last 5 seconds
 * both buttons blink bold, and at zero the dialog rejects. Cancel and the timeout both leave
 * PeriodChosen false, as Form_Load set it.
 */
#include "dialogs/LoggingPeriod.h"

#include "core/text/LanguageTexts.h"
#include "dialogs/BoldCaptions.h"
#include "dialogs/PeriodChoice.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QDateTime Joined(const QDateEdit* date, const QTimeEdit* time)
{
    // Milliseconds are dropped, so the period holds whole seconds.
    return QDateTime(date->date(), QTime(time->time().hour(), time->time().minute(), time->time().second()));
}

}  // namespace

LoggingPeriod::LoggingPeriod(QWidget* parent) : QDialog(parent)
{
    setObjectName("LoggingPeriod");
    for (size_t i = 0; i < Label.size(); ++i) {
        Label[i] = new QLabel(this);
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i));
    }
    DTPicker_StartDate = new QDateEdit(this);
    DTPicker_StartTime = new QTimeEdit(this);
    DTPicker_StopDate = new QDateEdit(this);
    DTPicker_StopTime = new QTimeEdit(this);
    DTPicker_StartDate->setObjectName("DTPicker_StartDate");
    DTPicker_StartTime->setObjectName("DTPicker_StartTime");
    DTPicker_StopDate->setObjectName("DTPicker_StopDate");
    DTPicker_StopTime->setObjectName("DTPicker_StopTime");
    for (QDateEdit* date : {DTPicker_StartDate, DTPicker_StopDate}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit* time : {DTPicker_StartTime, DTPicker_StopTime})
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    Command_Cancel = new QPushButton(this);
    Command_Cancel->setObjectName("Command_Cancel");
    Command_Ok = new QPushButton(this);
    Command_Ok->setObjectName("Command_Ok");
    Command_Ok->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(Label[0], 0, 0);
    grid->addWidget(DTPicker_StartDate, 0, 1);
    grid->addWidget(DTPicker_StartTime, 0, 2);
    grid->addWidget(Label[1], 1, 0);
    grid->addWidget(DTPicker_StopDate, 1, 1);
    grid->addWidget(DTPicker_StopTime, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command_Cancel);
    buttons->addWidget(Command_Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    Timer_Unload = new QTimer(this);
    Timer_Unload->setInterval(TickMs);
    connect(Timer_Unload, &QTimer::timeout, this, &LoggingPeriod::Timer_Unload_Timer);
    connect(Command_Ok, &QPushButton::clicked, this, &LoggingPeriod::Command_Ok_Click);
    connect(Command_Cancel, &QPushButton::clicked, this, &LoggingPeriod::Command_Cancel_Click);
    // Form_Load fills the pickers before their change signals are connected. The initial values
    // therefore do not run the recalculation, and OK stays disabled until the user edits
    // something.
    Form_Load();
    for (QDateEdit* date : {DTPicker_StartDate, DTPicker_StopDate})
        connect(date, &QDateEdit::dateChanged, this, &LoggingPeriod::RecalcIfOkButtonIsEnabled);
    for (QTimeEdit* time : {DTPicker_StartTime, DTPicker_StopTime})
        connect(time, &QTimeEdit::timeChanged, this, &LoggingPeriod::RecalcIfOkButtonIsEnabled);
}

void LoggingPeriod::Form_Load()
{
    setWindowTitle(GetText(1600));
    Label[0]->setText(GetText(1601) + u':');
    Label[1]->setText(GetText(1602) + u':');
    Command_Cancel->setText(GetText(1603));
    Command_Ok->setText(GetText(1604));
    m_Delay = CloseAfterMs;
    const PeriodChoiceState& period = PeriodChoice();
    m_ServicePeriodBegin = period.PeriodBegin;
    m_ServicePeriodEnd = period.PeriodEnd;
    const QDateTime begin = period.PeriodBegin.ToDateTime();
    const QDateTime end = period.PeriodEnd.ToDateTime();
    DTPicker_StartDate->setDate(begin.date());
    DTPicker_StartTime->setTime(begin.time());
    DTPicker_StopDate->setDate(end.date());
    DTPicker_StopTime->setTime(end.time());
    // Cleared before the dialog shows, so any close other than OK reports no choice.
    PeriodChoice().PeriodChosen = false;
    Timer_Unload->start();
    Command_Ok->setEnabled(false);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void LoggingPeriod::RecalcIfOkButtonIsEnabled()
{
    m_ServicePeriodBegin = DateValue::FromDateTime(Joined(DTPicker_StartDate, DTPicker_StartTime));
    m_ServicePeriodEnd = DateValue::FromDateTime(Joined(DTPicker_StopDate, DTPicker_StopTime));
    // Every edit restarts the full countdown, and the next tick sets the buttons back to normal.
    m_Delay = CloseAfterMs;
    // Begin must be strictly before end, so a begin equal to the end keeps OK disabled.
    Command_Ok->setEnabled(m_ServicePeriodBegin < m_ServicePeriodEnd);
}

void LoggingPeriod::Timer_Unload_Timer()
{
    m_Delay -= TickMs;
    // Below 5000 ms the bold state flips on every tick, which makes the blink. With no edit, the
    // 21st tick brings the delay to 4500 and the buttons turn bold. Each further tick flips them,
    // and the 30th tick reaches 0 and rejects, 15 seconds in all.
    SetButtonsBold(m_Delay < BlinkBelowMs && !m_bold);
    if (m_Delay <= 0) {
        Timer_Unload->stop();
        reject();
    }
}

void LoggingPeriod::Command_Ok_Click()
{
    // Stopped first, so no later tick can reject a dialog that was accepted.
    Timer_Unload->stop();
    PeriodChoiceState& period = PeriodChoice();
    period.PeriodBegin = m_ServicePeriodBegin;
    period.PeriodEnd = m_ServicePeriodEnd;
    period.PeriodChosen = true;
    accept();
}

void LoggingPeriod::Command_Cancel_Click()
{
    Timer_Unload->stop();
    reject();
}

void LoggingPeriod::SetButtonsBold(bool bold)
{
    // Kept so the next tick knows which way to flip.
    m_bold = bold;
    SetCaptionsBold({Command_Cancel, Command_Ok}, bold);
}
