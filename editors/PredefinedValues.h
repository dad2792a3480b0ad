#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The predefined values of a COMBO or COMBOEDIT setting: "1,2,\"a,b\"", each shown with its
// explanation in brackets.
class PredefinedValues {
public:
    struct List {
        QStringList items;
        int selected = -1;  // the item equal to the value (case counts), -1 for none
    };
    // An empty value ends the list.
    static List Items(const QString& values, const std::function<QString(const QString&)>& explanation,
                      const QString& currentValue);
    // The value of a chosen item: the text before its first "(" when it ends with ")".
    static QString ValueOfItem(const QString& item);
};
