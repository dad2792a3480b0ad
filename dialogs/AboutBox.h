#pragma once

#include <QDialog>

class QLabel;

// The program's name and version, above the other windows until closed.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* Label0;
    QLabel* Picture_Logo;
};
