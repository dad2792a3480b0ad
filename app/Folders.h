#pragma once

#include "app/CommandLine.h"

#include <QString>

bool PrepareFolders(const CommandLine& commandLine, const QString& programFolder); // folders into State(), standard folders, default files copied
