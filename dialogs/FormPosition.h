#pragma once

#include <QString>

class QWidget;

// A window's saved position and size: per-user settings, section "Settings", keys named by
// the window and "_Left", "_Top", "_Width", "_Height", in twips as the settings keep them.
namespace FormPosition {

// The saved place (the window's own where none is saved), moved 100 twips right and down
// per cascade step.
void RestoreFormPosition(QWidget* form, const QString& formName, int offset);
// Nothing for a minimised window.
void SaveFormPosition(const QWidget* form, const QString& formName);

}  // namespace FormPosition
