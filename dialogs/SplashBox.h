#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// What the program is, shown at the main window's first activation; it slides its icon
// across and closes itself once its counted ticks pass 10 seconds.
class SplashBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int TickMs = 10;
    static constexpr int CloseAfterMs = 10000;

    explicit SplashBox(QWidget* parent = nullptr);

    void Timer_Unload_Timer();
    int Elapsed() const { return m_elapsed; }

    QLabel* Label0;
    QLabel* Picture_Icon;
    QLabel* Picture_Logo;
    QTimer* Timer_Unload;

private:
    int m_elapsed = 0;
};

// Caption and first label of the splash and about windows.
QString ProgramTitleText();
