#pragma once

#include <QSerialPort>
#include <QString>
#include <optional>

// The line settings text of the serial port control, "baud,parity,data bits,stop bits"
// ("9600,n,8,1"), with the values the control accepted.
struct CommSettings {
    qint32 BaudRate = 9600;
    QSerialPort::Parity Parity = QSerialPort::NoParity;
    // 4 is accepted as the control did, though no Linux line can do it.
    int DataBits = 8;
    QSerialPort::StopBits StopBits = QSerialPort::OneStop;

    // Nothing when the text is not valid. Blanks around a field are allowed; the parity
    // letter may be of either case.
    static std::optional<CommSettings> Parse(const QString& text);
};
