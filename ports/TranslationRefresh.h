#pragma once

// Brings the loaded translations in line with what the receiver ports name: every
// translation and ID code is marked, each port reloads its protocol slots (which confirms
// what is still configured), and what stays marked is dropped. At the first load the
// saved last-event files have been read and are removed (never by a client).
void ReconcilePortTranslations(bool firstLoad);
