#pragma once

void ReadConfigValues(); // every configuration value into Config()/State(), with the steps inside that block
