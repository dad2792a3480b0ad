/*
 * Checks CommSettings::Parse, which turns text of four comma-separated fields (baud, parity
 * letter, data bits, stop bits) into QSerialPort values, or gives no value when any field is
 * wrong.
 */
#include "platform/CommSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(CommSettings, LegalTexts)
{
    // Parity letters n, e, o, m and s work in either case; 1.5 gives one-and-a-half stop bits;
    // blanks around fields are trimmed; 4 data bits parse.
    const struct {
        const char* text;
        qint32 baud;
        QSerialPort::Parity parity;
        int dataBits;
        QSerialPort::StopBits stopBits;
    } cases[] = {
        {"9600,n,8,1", 9600, QSerialPort::NoParity, 8, QSerialPort::OneStop},
        {"9600,N,8,1", 9600, QSerialPort::NoParity, 8, QSerialPort::OneStop},
        {"19200,e,7,2", 19200, QSerialPort::EvenParity, 7, QSerialPort::TwoStop},
        {"9600,O,8,1", 9600, QSerialPort::OddParity, 8, QSerialPort::OneStop},
        {"110,m,5,1.5", 110, QSerialPort::MarkParity, 5, QSerialPort::OneAndHalfStop},
        {"256000,S,6,1", 256000, QSerialPort::SpaceParity, 6, QSerialPort::OneStop},
        {"56000,n,4,1", 56000, QSerialPort::NoParity, 4, QSerialPort::OneStop},
        {" 14400 , n , 8 , 1 ", 14400, QSerialPort::NoParity, 8, QSerialPort::OneStop},
    };
    for (const auto& c : cases) {
        const std::optional<CommSettings> settings = CommSettings::Parse(c.text);
        ASSERT_TRUE(settings) << c.text;
        EXPECT_EQ(settings->BaudRate, c.baud) << c.text;
        EXPECT_EQ(settings->Parity, c.parity) << c.text;
        EXPECT_EQ(settings->DataBits, c.dataBits) << c.text;
        EXPECT_EQ(settings->StopBits, c.stopBits) << c.text;
    }
}

TEST(CommSettings, IllegalTexts)
{
    // Rejected are wrong field counts, 9601 and bauds that are not positive whole numbers, an
    // empty or two-letter parity, 3 or 9 data bits, stop bits of 0, "1.0" or 3, and spaces in
    // place of commas.
    for (const char* text :
         {"", "9600", "9600,n,8", "9600,n,8,1,1", "9601,n,8,1", "0,n,8,1", "-9600,n,8,1", "9600,,8,1",
          "9600,x,8,1", "9600,no,8,1", "9600,n,3,1", "9600,n,9,1", "9600,n,8,0", "9600,n,8,1.0",
          "9600,n,8,3", "9600 n 8 1", "9600.5,n,8,1"})
        EXPECT_FALSE(CommSettings::Parse(text)) << text;
}

}  // namespace
