#include "core/events/ListKey.h"

#include "platform/ValueConversion.h"

#include <algorithm>

QString ListKeyOf(qint32 number)
{
    // Built to its exact length: every list row keeps its key.
    const QString digits = QString::number(number);
    QString key(digits.size() + 1, Qt::Uninitialized);
    key[0] = u'K';
    std::copy(digits.cbegin(), digits.cend(), key.begin() + 1);
    return key;
}

qint32 NumberOfListKey(const QString& key)
{
    return CLng(Val(key.mid(1)));
}
