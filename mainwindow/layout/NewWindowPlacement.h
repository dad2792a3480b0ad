#pragma once

#include <QObject>

// Places every window the station opens that nobody placed (no stored position, no parent
// that centres it): centred over the main window instead of at the screen's corner.
class NewWindowPlacement : public QObject {
public:
    // Watches all windows of the application from now on, until the station state is reset.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
