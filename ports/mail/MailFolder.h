#pragma once

#include <QString>

// The folder "POP3Messages/" of the data folder, where the mail fetcher leaves one "*.msg"
// file per mail. A scan takes every message in two passes (renamed to "*.$$$", then read and
// deleted); a mail gives no event. A file that cannot be renamed, opened or deleted ends its
// pass; the rest wait for the next scan.
class MailFolder {
public:
    static QString Path();
    static void Scan();
};
