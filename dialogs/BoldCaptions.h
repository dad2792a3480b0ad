#pragma once

#include <QList>

class QPushButton;

// The captions of the buttons in bold or regular type: how a dialog that closes by itself
// shows that its time is running out.
void SetCaptionsBold(const QList<QPushButton*>& buttons, bool bold);
