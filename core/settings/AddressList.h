#pragma once

#include <QString>

// Whether a list of peer addresses lets an address in: "*" lets every address in; otherwise
// the fields separated by "," are compared exactly (case and blanks count) from the first
// on, and an empty field ends the list.
bool AddressListAllows(const QString& list, const QString& address);
