/*
 * Measures, from index 0, how many leading characters fall in each of three ASCII classes.
 */
#include "ports/decoders/CountCharacterClasses.h"

namespace {

// Stops at the first character outside the class or at the end; an empty text gives 0.
template <typename Predicate> int LeadingRun(QStringView text, Predicate inClass)
{
    int count = 0;
    while (count < text.size() && inClass(text.at(count).unicode()))
        ++count;
    return count;
}

}  // namespace

void CountCharacterClasses(QStringView text, int& lowerCount, int& upperCount, int& digitCount)
{
    // Each run is counted separately from index 0. Because the first character belongs to at most
    // one class, "abc1" gives 3, 0 and 0.
    lowerCount = LeadingRun(text, [](char16_t c) { return c >= u'a' && c <= u'z'; });
    upperCount = LeadingRun(text, [](char16_t c) { return c >= u'A' && c <= u'Z'; });
    digitCount = LeadingRun(text, [](char16_t c) { return c >= u'0' && c <= u'9'; });
}
