#pragma once

#include <QList>
#include <QString>

// The languages that lie in a folder as "QX_Lang." + number, each with its own name (the
// first line "0=" + name), in the order of the folder listing.
struct LanguageChoice {
    QString name;
    int number = 0;
};

QList<LanguageChoice> ListLanguageFiles(const QString& folder);
// The value stored as [General] Language: at least three digits.
QString LanguageSetting(int number);
