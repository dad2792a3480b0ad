#include "core/events/ListKey.h"

#include "platform/ValueConversion.h"

QString ListKeyOf(qint32 number)
{
    return QStringLiteral("K") + QString::number(number);
}

qint32 NumberOfListKey(const QString& key)
{
    return CLng(Val(key.mid(1)));
}
