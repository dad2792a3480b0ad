#pragma once

// The shape of the traffic a load driver feeds as KDM600 telegrams: how many objects send,
// whether each telegram carries a type code of its own or all share one, and whether each
// alarm is followed by its restore. One busy object with distinct type codes is the alarm
// storm of one panel; the restores exercise the reset association.
#include "StationLoad.h"

#include <QCommandLineParser>

#include <cmath>

namespace TrafficShape {

// The telegram's code field: ID code, then type code.
constexpr int CodeLength = 8;
// With restores, the alarm types the type-code file names, each with its restore type.
constexpr int RestoredAlarmTypes = 100;

struct Shape {
    int objects = StationLoad::Objects;
    bool distinctTypes = false;
    bool restores = false;

    int IdLength() const { return int(QString::number(std::max(objects - 1, 1)).size()); }
    int TypeLength() const { return CodeLength - IdLength(); }
    QString IdCode(int object) const { return QString::number(object).rightJustified(IdLength(), u'0'); }
    QString TypeCode(qint64 number) const { return QString::number(number).rightJustified(TypeLength(), u'0'); }
    QString Describe() const
    {
        return QStringLiteral("%1 object%2, %3 type codes%4")
            .arg(objects).arg(objects == 1 ? "" : "s").arg(distinctTypes ? "distinct" : "repeated")
            .arg(restores ? ", each alarm followed by its restore" : "");
    }
};

inline QList<QCommandLineOption> Options()
{
    return {QCommandLineOption("objects", "Objects that send (1 is one busy panel).", "count",
                               QString::number(StationLoad::Objects)),
            QCommandLineOption("types", "Type codes: distinct (none repeats another) or repeated.", "kind", "repeated"),
            QCommandLineOption("restores", "Each alarm is followed by its restore.")};
}

inline Shape FromParser(const QCommandLineParser& parser)
{
    Shape shape;
    shape.objects = std::clamp(parser.value("objects").toInt(), 1, 100000);
    shape.distinctTypes = parser.value("types") == QLatin1String("distinct");
    shape.restores = parser.isSet("restores");
    return shape;
}

// The translation "Load" of the shape, over the one WriteStation wrote: every object, and
// the alarm types with their restore types.
inline void WriteTranslation(const QString& folder, const Shape& shape)
{
    QByteArray idCodes = "FORMAT=1," + QByteArray::number(shape.IdLength()) + ",0,0," +
                         QByteArray::number(shape.IdLength() + 1) + "," + QByteArray::number(shape.TypeLength()) + "\r\n";
    for (int object = 0; object < shape.objects; ++object)
        idCodes += shape.IdCode(object).toLatin1() + ";Object " + QByteArray::number(object) + ";0;;;;Customer;;;\r\n";
    StationLoad::Write(folder + "/Settings/Load.IDCode", idCodes);
    QByteArray typeCodes;
    const int alarmTypes = shape.restores ? RestoredAlarmTypes : 1;
    for (int type = 0; type < alarmTypes; ++type) {
        const QByteArray alarm = shape.TypeCode(2 * type + 1).toLatin1();
        const QByteArray restore = shape.TypeCode(2 * type + 2).toLatin1();
        typeCodes += alarm + ";4;Burglary;" + restore + "\r\n" + restore + ";2;Burglary restored;\r\n";
    }
    StationLoad::Write(folder + "/Settings/Load.TypeCode", typeCodes);
}

// count telegrams of the shape, objects taking turns; the ID code of each beside it.
inline std::vector<QByteArray> Telegrams(const Shape& shape, int count, std::vector<QString>* idCodes = nullptr)
{
    std::vector<QByteArray> telegrams;
    telegrams.reserve(size_t(count));
    const DateValue now = Clock::Now();
    const qint64 typeSpace = qint64(std::pow(10.0, shape.TypeLength()));
    for (int i = 0; i < count; ++i) {
        const int alarm = shape.restores ? i / 2 : i;
        const int object = alarm % shape.objects;
        // Types the type-code file does not name are taken as they come.
        qint64 type = 1;
        if (shape.restores)
            type = 2 * (shape.distinctTypes ? (alarm / shape.objects) % RestoredAlarmTypes : 0) + 1 + i % 2;
        else if (shape.distinctTypes)
            type = (alarm / shape.objects) % typeSpace;
        c26ByteTelegram telegram;
        telegram.m_AlarmCode = shape.IdCode(object) + shape.TypeCode(type);
        telegram.m_ProtocolType = QStringLiteral("30");
        telegrams.push_back(Kdm600ExportTelegram::Build(telegram, now));
        if (idCodes)
            idCodes->push_back(shape.IdCode(object));
    }
    return telegrams;
}

}  // namespace TrafficShape
