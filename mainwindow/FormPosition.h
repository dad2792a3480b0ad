#pragma once

class QWidget;

// The position and size of a station window in the per-user settings, section "Settings",
// under the window's form name (its object name) with "_Left", "_Top", "_Width", "_Height".

// Nothing while the window is minimised; a maximised window keeps its maximised bounds.
void SaveFormPosition(const QWidget& window);
// Each value missing from the settings stays as the window has it; left and top move by
// offset times 100 twips, so further windows of a kind open cascaded.
void RestoreFormPosition(QWidget& window, int offset);
