#pragma once

// Every AutoReloadTranslations seconds on a station that is not a client: the translation
// files are compared with the times they had when read, service orders are taken, and a
// change reloads all translations once.
namespace TranslationWatch {

void Tick(int intervalMs);
// One check of every translation's files.
void Pass();

}  // namespace TranslationWatch
