#pragma once

#include "dialogs/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QString>
#include <QTimer>

// Answers the next message box of the station with its first button (Yes or OK) as soon as
// it opens, and keeps its text in *text.
inline void AnswerNextMessageBox(QString* text)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, text] {
        MessageBox* box = MessageBox::Current();
        if (!box)
            return;
        *text = box->Text_MsgBox->text();
        box->Command_OkYes_Click();
        poll->deleteLater();
    });
    poll->start();
}
