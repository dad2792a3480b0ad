#pragma once

#include <QDialog>
#include <QString>

class QProgressBar;

// How far the start has come: a caption naming the step and a bar from 0 to 100.
class StartupInfo : public QDialog {
    Q_OBJECT
public:
    explicit StartupInfo(QWidget* parent = nullptr);

    // An empty text keeps the caption, a negative value the bar.
    void ShowProgress(const QString& text, int value);

    QProgressBar* ProgressBar;
};
