/*
 * Supplies, for each simulator mode, the entries of the type and line-card lists, the line-card
 * label caption and the settings key of the line-card choice; modes without lists get empty
 * results.
 */
#include "CodeLists.h"

#include "SimulatorMode.h"

namespace CodeLists {

QStringList TypeList(int mode)
{
    // Each entry is "<code>/<name>". The codes follow each mode's own scheme, so the same name has
    // a different code in each list.
    switch (mode) {
    case ModeKdm600:
        // 21 entries; the codes jump from 39 to 41 and end with 4B and 53.
        return {QStringLiteral("30/Robofon"),
                QStringLiteral("31/Futura"),
                QStringLiteral("32/L400"),
                QStringLiteral("33/Franklin"),
                QStringLiteral("34/LFS 4"),
                QStringLiteral(u"35/Ericsson nödradio"),
                QStringLiteral("36/Direktlinje enkel och multidrop (Robofon)"),
                QStringLiteral("37/SIA"),
                QStringLiteral("38/Antenna / TT 90 / CPC"),
                QStringLiteral("39/P100"),
                QStringLiteral("41/Electrolux TT"),
                QStringLiteral("42/Ademco / Contact ID / Scancom Fast"),
                QStringLiteral("43/L400 med tal"),
                QStringLiteral("44/Ericsson TT"),
                QStringLiteral(u"45/Pensionärsring"),
                QStringLiteral("46/Stentofon"),
                QStringLiteral("47/LA100"),
                QStringLiteral("48/STT"),
                QStringLiteral("49/Scancom Fast Norge"),
                QStringLiteral("4B/LinjeFel"),
                QStringLiteral("53/Systemmeddelande")};
    case ModeGoogolT1:
        // 8 entries, in ascending code order.
        return {QStringLiteral("11/Robofon"), QStringLiteral("12/Googol"),     QStringLiteral("13/P100"),
                QStringLiteral("14/LA100"),   QStringLiteral("15/Contact ID"), QStringLiteral("21/GSM-SMS"),
                QStringLiteral("22/SOS Access"), QStringLiteral("31/SIA 1")};
    case ModeRsm02:
        // 25 entries: 0 to 9, then A to P without O.
        return {QStringLiteral("0/Internt systemlarm"),
                QStringLiteral("1/Robofon"),
                QStringLiteral("2/Ademco slow"),
                QStringLiteral("3/Franklin Sescoa 2300 Hz"),
                QStringLiteral("4/Franklin Sescoa 1400 Hz"),
                QStringLiteral("5/Contact ID"),
                QStringLiteral("6/LA100"),
                QStringLiteral("7/Antenna"),
                QStringLiteral("8/L400 Trygghetslarm"),
                QStringLiteral("9/Futura"),
                QStringLiteral("A/P100"),
                QStringLiteral(u"B/Ericsson nödradio"),
                QStringLiteral("C/SIA"),
                QStringLiteral("D/L400"),
                QStringLiteral("E/STT"),
                QStringLiteral("F/Antenna original"),
                QStringLiteral("G/Antenna CoTech"),
                QStringLiteral("H/TMA2"),
                QStringLiteral("I/Scancom Fast Norge"),
                QStringLiteral("J/L400 Trygg"),
                QStringLiteral("K/Electrolux TT"),
                QStringLiteral("L/Robofon utan paus"),
                QStringLiteral("M/CLID"),
                QStringLiteral("N/Ademco DTMF 4+2 Express"),
                QStringLiteral("P/TM2-TAM2")};
    default:
        return {};
    }
}

QStringList LineCardList(int mode)
{
    QStringList entries;
    // 36 entries: "0:1" to "0:4", then "1:1" to "4:8", rack by rack.
    if (mode == ModeKdm600) {
        for (int card = 1; card <= 4; ++card)
            entries.append(QStringLiteral("0:%1").arg(card));
        for (int rack = 1; rack <= 4; ++rack) {
            for (int card = 1; card <= 8; ++card)
                entries.append(QStringLiteral("%1:%2").arg(rack).arg(card));
        }
    } else if (mode == ModeRsm02) {
        // "1" to "9"; any mode other than these two gives an empty list.
        for (int card = 1; card <= 9; ++card)
            entries.append(QString::number(card));
    }
    return entries;
}

QString LineCardLabel(int mode)
{
    // Every mode other than Rsm02 gets "Rack/kort:", including modes without a line-card list.
    return mode == ModeRsm02 ? QStringLiteral("Kort:") : QStringLiteral("Rack/kort:");
}

QString LineCardKey(int mode)
{
    if (mode == ModeKdm600)
        return QStringLiteral("Combo_RackKort");
    if (mode == ModeRsm02)
        return QStringLiteral("Combo_Kort");
    // Empty for modes with no line-card list.
    return QString();
}

}  // namespace CodeLists
