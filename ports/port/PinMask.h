#pragma once

#include <QByteArray>
#include <QString>

// The SIM PIN never reaches the debug monitor or what is saved of it: wherever it stands in
// a port's traffic, and whatever follows "+CPIN=" up to the closing quote or the end of the
// piece (so an echo cut inside the PIN still hides its first part), "***" is shown instead.
class PinMask {
public:
    static QByteArray Apply(const QByteArray& data, const QString& pin);
};
