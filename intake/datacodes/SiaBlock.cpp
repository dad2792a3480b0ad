/*
 * Splits a SIA block at fixed positions: the letter, then either the ASCII text or the event code
 * and the zone, so "NBA01" gives N, BA and 01.
 */
#include "intake/datacodes/SiaBlock.h"

SiaBlock SiaBlock::Parse(const QString& code)
{
    SiaBlock block;
    block.letter = code.left(1);
    if (block.IsAscii()) {
        block.asciiText = code.mid(1);
    } else {
        block.eventCode = code.mid(1, 2);
        block.zone = code.mid(3);
    }
    return block;
}
