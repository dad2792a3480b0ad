#pragma once

class MainBox;

// The view values of the settings onto the main window's controls, once at start-up.
namespace MainBoxView {

// Toolbar, check marks, list options, colours and fonts, then the status-bar heights measured
// with those fonts, and "show last alarm" run once when it is always wanted.
void Apply(MainBox& window);

// Rows of the two alarm lists coloured by the current colouring mode; off with false.
void SetRowColouring(MainBox& window, bool on);

}  // namespace MainBoxView
