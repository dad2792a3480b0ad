/*
 * Checks a peer address against a comma-separated list; "*" admits all, and an empty field stops
 * the search.
 */
#include "core/settings/AddressList.h"

#include <QList>

bool AddressListAllows(const QString& list, const QString& address)
{
    if (list == u"*")
        return true;
    for (const QStringView field : QStringView(list).split(u',')) {
        if (field.isEmpty())
            return false;
        if (field == address)
            return true;
    }
    return false;
}
