#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// The slide show of new alarms: the pictures of AlarmPictures (SpeechPictures for an event
// followed by speech), one after the other at the configured interval, round and round.
class AlarmPicture : public QWidget {
    Q_OBJECT
public:
    explicit AlarmPicture(QWidget* parent = nullptr);

    // Shows entry pictureNumber of the list; false when the list has no such entry.
    bool LoadNewPicture(int pictureNumber);
    // One change of the timer; public so that a test need not wait for the clock.
    void Timer_Change_Timer();

    int PictureIndex() const { return m_pictureIndex; }
    QString ErrorText() const { return m_errorText; }
    QString PictureList() const { return m_pictureList; }

    QLabel* Picture_Alarm;
    QTimer* Timer_Change;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();

    QString m_pictureList;
    int m_pictureIndex = 0;
    QString m_errorText;
};
