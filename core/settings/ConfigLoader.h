#pragma once

#include <QString>

// Every configuration value of the main settings file into Config() and State(), each key from its own copy
// (own or shared), with its default and bounds, in a fixed order (later rules overwrite earlier values), with the
// steps that belong to the block: today's system log loaded, the support-library test, the version line, the
// Corvane listener and the relay line opened.
// Needs the folders, the role, RunAsService and the language. When the support library cannot be called the
// block stops: ClosingByProgram is set and the main window is told to end the program. The view values are
// handed to the main window at the end (ApplyConfigView).
void ReadConfigValues();

// Settings read later in the start-up, each at the step that needs it.
// Before the stored events are loaded; makes "Data/Events" when events are stored one file each.
void ReadStoreEventsAsSingleFiles();
// Before the column widths: MinColumnWidth from the width of "8" in the main window's font.
void ReadMinColumnWidth(float widthOfEightTwips);
// After the sound device is opened.
void ReadPrintMargins();

// A status bar's height in twips: one line per "[10]" in its format, and one more, plus 8 pixels.
float StatusBarHeight(const QString& format, float lineHeightTwips, float twipsPerPixelY);
