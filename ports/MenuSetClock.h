#pragma once

// The menu command that sets the clock of every GoogolT1 receiver, in the order of the ports.
void Menu_SetClock();
