#pragma once

// The shape of the traffic a load driver sends: how many objects, whether every telegram has
// a type code of its own or the alarms and restores of a few types come again, or SIA alarms
// each followed by its restore. Builds the station's data folder and the telegrams for it.
#include "bench/Rsm02Frame.h"
#include "bench/StationLoad.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace TrafficShape {

enum class Types { Repeated, Distinct, Sia };

struct Shape {
    int objects = StationLoad::Objects;
    Types types = Types::Repeated;

    QString Describe() const
    {
        const char* kind = types == Types::Distinct ? "distinct type codes"
                           : types == Types::Sia    ? "SIA alarms and their restores"
                                                    : "alarms and restores of two type codes";
        return QStringLiteral("%1 object%2, %3").arg(objects).arg(objects == 1 ? "" : "s").arg(kind);
    }
};

inline QList<QCommandLineOption> Options()
{
    return {{"objects", "Objects the telegrams come from (1 or more).", "count", "1000"},
            {"types", "repeated (alarm and restore), distinct (a type code per telegram) or sia.", "kind", "repeated"}};
}

inline Shape FromParser(const QCommandLineParser& parser)
{
    Shape shape;
    shape.objects = std::clamp(parser.value("objects").toInt(), 1, 1000);
    const QString types = parser.value("types");
    shape.types = types == u"distinct" ? Types::Distinct : types == u"sia" ? Types::Sia : Types::Repeated;
    return shape;
}

// KDM600 codes are 8 characters: the ID code, one for the priority, the rest the type code.
inline int IdWidth(const Shape& shape)
{
    return shape.objects <= 10 ? 1 : shape.objects <= 100 ? 2 : 3;
}

inline QByteArray IdCodeOf(const Shape& shape, int object)
{
    return QByteArray::number(object).rightJustified(IdWidth(shape), '0');
}

// A type code as wide as the codes leave room for.
inline QByteArray TypeCode(const Shape& shape, const QByteArray& code)
{
    return code.rightJustified(7 - IdWidth(shape), '0');
}

// The translation "Load" of the shape: every object and the types its telegrams carry.
inline void WriteTranslation(const QString& folder, const Shape& shape)
{
    using StationLoad::Write;
    const bool sia = shape.types == Types::Sia;
    const int idWidth = IdWidth(shape);
    QByteArray idCodes = sia ? QByteArray("FORMAT=1,6,0,0,0,0\r\n")
                             : "FORMAT=1," + QByteArray::number(idWidth) + "," + QByteArray::number(idWidth + 1) +
                                   ",1," + QByteArray::number(idWidth + 2) + "," + QByteArray::number(7 - idWidth) +
                                   "\r\n";
    for (int object = 0; object < shape.objects; ++object) {
        const QByteArray id = sia ? QByteArray::number(1000 + object) : IdCodeOf(shape, object);
        idCodes += id + ";Object " + QByteArray::number(object) + ";0;;;;Customer;;;\r\n";
    }
    Write(folder + "/Settings/Load.IDCode", idCodes);
    const QByteArray alarm = TypeCode(shape, "12");
    const QByteArray restore = TypeCode(shape, "13");
    Write(folder + "/Settings/Load.TypeCode",
          alarm + ";4;Burglary;" + restore + "\r\n" + restore + ";2;Burglary restored;\r\n");
    Write(folder + "/Settings/Load.DataCode", "[Event]\r\nBA=Burglary; br;3\r\nBR=Burglary restore;;1\r\n");
}

// The data folder: the receiver ports (KDM600, or RSM-02 for SIA) and the translation "Load".
inline QList<quint16> WriteStation(const QString& folder, int ports, std::list<HeldTcpPort>& held, const Shape& shape)
{
    StationLoad::Write(folder + "/Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n");
    WriteTranslation(folder, shape);
    const bool sia = shape.types == Types::Sia;
    return StationLoad::WriteReceiverPorts(folder, ports, held, sia ? "4" : "0", sia ? "SIA=Load" : "Robofon=Load");
}

inline QByteArray Kdm600(const QByteArray& code)
{
    c26ByteTelegram telegram;
    telegram.m_AlarmCode = QString::fromLatin1(code);
    telegram.m_ProtocolType = QStringLiteral("30");
    return Kdm600ExportTelegram::Build(telegram, Clock::Now());
}

// count telegrams, the objects taking turns. Distinct: no two telegrams share object and type
// code. SIA: each alarm of a zone followed by its restore, the zones counting up. The ID code
// (or SIA account) of each beside it, when asked for.
inline std::vector<QByteArray> Telegrams(const Shape& shape, qint64 count, std::vector<QString>* idCodes = nullptr)
{
    std::vector<QByteArray> telegrams;
    telegrams.reserve(size_t(count));
    for (qint64 i = 0; i < count; ++i) {
        const int object = int(i % shape.objects);
        if (idCodes && shape.types != Types::Sia)
            idCodes->push_back(QString::fromLatin1(IdCodeOf(shape, object)));
        switch (shape.types) {
        case Types::Distinct:
            telegrams.push_back(Kdm600(IdCodeOf(shape, object) + "4" +
                                       TypeCode(shape, QByteArray::number(i / shape.objects))));
            break;
        case Types::Repeated:
            telegrams.push_back(Kdm600(IdCodeOf(shape, object) +
                                       ((i / shape.objects) % 2 == 0 ? "4" + TypeCode(shape, "12")
                                                                     : "2" + TypeCode(shape, "13"))));
            break;
        case Types::Sia: {
            const qint64 pair = i / 2;
            const QByteArray account = QByteArray::number(1000 + pair % shape.objects);
            if (idCodes)
                idCodes->push_back(QString::fromLatin1(account));
            const QByteArray zone = QByteArray::number(1 + (pair / shape.objects) % 9999).rightJustified(4, '0');
            telegrams.push_back(Rsm02Frame::Telegram('C', 0, "#" + account + "/N" + (i % 2 == 0 ? "BA" : "BR") + zone));
            break;
        }
        }
    }
    return telegrams;
}

// The rate of each tenth of a run, from the clock at each acknowledgement.
class TenthRates {
public:
    void Note(qint64 atNs) { m_atNs.push_back(atNs); }
    // "tenths/s: r1 r2 ... r10 (last/first x)"
    QString Summary(qint64 startNs)
    {
        std::sort(m_atNs.begin(), m_atNs.end());
        const size_t n = m_atNs.size();
        if (n < 10)
            return QStringLiteral("tenths/s: too few telegrams");
        QString text = QStringLiteral("tenths/s:");
        double first = 0;
        double last = 0;
        for (size_t tenth = 0; tenth < 10; ++tenth) {
            const size_t from = tenth * n / 10;
            const size_t to = (tenth + 1) * n / 10 - 1;
            const qint64 begin = from == 0 ? startNs : m_atNs[from - 1];
            const double seconds = double(m_atNs[to] - begin) / 1e9;
            const double rate = seconds > 0 ? double(to - from + 1) / seconds : 0;
            text += QStringLiteral(" %1").arg(rate, 0, 'f', 0);
            if (tenth == 0)
                first = rate;
            last = rate;
        }
        return text + QStringLiteral(" (last/first %1)").arg(first > 0 ? last / first : 0, 0, 'f', 2);
    }

private:
    std::vector<qint64> m_atNs;
};

}  // namespace TrafficShape
