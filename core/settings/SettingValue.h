#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The kinds of value of the settings files. Numbers are the leading number of the text (Val),
// rounded half to even; one beyond the type's range stops at its limit.
namespace SettingValue {

qint16 Int16(const QString& text);
qint32 Int32(const QString& text);
// On when the number is not 0.
bool Flag(const QString& text);
// On only for exactly 1 ("2" is off).
bool FlagIsOne(const QString& text);

// "RRGGBB" as the platform's colour value, red in the lowest byte. Characters other than
// hexadecimal digits still count as places; a short text gives what is there.
qint32 Colour(const QString& text);

// A colour that leaves the control its own.
constexpr qint32 OwnColour = -1;

struct ColourPair {
    qint32 fore = OwnColour;
    qint32 back = OwnColour;
};
// "RRGGBB;RRGGBB", read by fixed character places: a first half of another length shifts the
// ";" (the station has always read it so). A missing half is black, like every empty colour text.
ColourPair ColourPairOf(const QString& text);
// The six digits "RRGGBB" (upper case) of a colour value, which read back as that colour.
QString ColourText(qint32 colour);

// The settings editor takes a value only as the station reads it. These give the value that
// a text, as it would stand in the file, is read as, and nothing where the station would read
// something other than what the text shows.
// The text the settings reader gives back (ASCII blanks around it and one pair of quotes gone).
QString AsRead(const QString& written);
// A whole number: after AsRead, an optional sign and decimal digits alone. Letters, a decimal
// point or a no-break space, which the station reads as another number or as 0, give nothing.
std::optional<qint64> WholeNumber(const QString& written);

struct PrioRange {
    qint16 minimum = -1;
    qint16 maximum = -1;
};
// "a-b"; an upper bound below the lower one is raised to it, "a" alone gives a to a. A text
// that starts with "-" ("-1" is the default) takes every priority: minimum -1.
PrioRange PrioRangeOf(const QString& text);

// "True" and "False" in either case, or a number (not 0 is on); nothing for any other text.
std::optional<bool> BooleanText(const QString& text);

}  // namespace SettingValue
