#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Texts taken apart, checksums, file names and the character sets of receivers, modems
// and line printers. Character numbers are Windows-1252 codes (the bytes on the wire).

// Field n (from 0) of a text split by a one-character separator; "" when there are fewer.
QString GetField(const QString& text, int n, const QString& separator);
// Field n of a comma-separated line whose fields may be in double quotes (quotes removed).
QString GetCsvField(const QString& line, int n);
// The text between the first "<tag>" and the next "</tag>" (tags without regard to case).
QString GetXmlTagValue(const QString& text, const QString& tag);
qint32 HexToLong(const QString& text);
qint16 XorChecksum(const QString& text);
qint16 XorChecksum(const QByteArray& bytes);
QString MakeSafeFileName(const QString& text);

// Waits until the shared countdown, lowered by the 100 ms timer, reaches 0; events run meanwhile.
void Pause(float seconds);

QString WinToPC8(const QString& text);
QString PC8ToWin(const QString& text);
QString Swedish7BitToWin(const QString& text);
QString GsmToWin(const QString& text);
