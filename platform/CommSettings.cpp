/*
 * Parses the serial settings text field by field, in the order baud, parity, data bits, stop bits.
 * Each field is trimmed first, and the parse returns nothing at the first field that fails.
 */
#include "platform/CommSettings.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace {

// A rate outside this list, such as 9601, is rejected.
constexpr std::array<qint32, 16> LegalBaudRates = {110,   300,   600,   1200,  2400,   4800,
                                                   9600,  14400, 19200, 28800, 38400,  56000,
                                                   57600, 115200, 128000, 256000};

std::optional<QSerialPort::Parity> ParseParity(const QString& field)
{
    // Exactly one letter: "n" and "N" pass, "no" fails.
    if (field.size() != 1)
        return std::nullopt;
    switch (field.at(0).toUpper().unicode()) {
    case 'N': return QSerialPort::NoParity;
    case 'E': return QSerialPort::EvenParity;
    case 'O': return QSerialPort::OddParity;
    case 'M': return QSerialPort::MarkParity;
    case 'S': return QSerialPort::SpaceParity;
    default: return std::nullopt;
    }
}

std::optional<QSerialPort::StopBits> ParseStopBits(const QString& field)
{
    // Exact texts only: "1.0" fails, and "1,5" splits into an extra field, so the field count
    // fails.
    if (field == QLatin1String("1"))
        return QSerialPort::OneStop;
    if (field == QLatin1String("1.5"))
        return QSerialPort::OneAndHalfStop;
    if (field == QLatin1String("2"))
        return QSerialPort::TwoStop;
    return std::nullopt;
}

}  // namespace

std::optional<CommSettings> CommSettings::Parse(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    // Splitting on every comma means "9600,n,8" and "9600,n,8,1," (an empty fifth field) both fail
    // the count.
    if (fields.size() != 4)
        return std::nullopt;

    CommSettings settings;
    bool ok = false;
    settings.BaudRate = fields.at(0).trimmed().toInt(&ok);
    if (!ok || std::find(LegalBaudRates.begin(), LegalBaudRates.end(), settings.BaudRate) == LegalBaudRates.end())
        return std::nullopt;

    const std::optional<QSerialPort::Parity> parity = ParseParity(fields.at(1).trimmed());
    if (!parity)
        return std::nullopt;
    settings.Parity = *parity;

    settings.DataBits = fields.at(2).trimmed().toInt(&ok);
    // 4 to 8 pass here; CommPort refuses 4 when it applies the settings.
    if (!ok || settings.DataBits < 4 || settings.DataBits > 8)
        return std::nullopt;

    const std::optional<QSerialPort::StopBits> stopBits = ParseStopBits(fields.at(3).trimmed());
    if (!stopBits)
        return std::nullopt;
    settings.StopBits = *stopBits;
    return settings;
}
