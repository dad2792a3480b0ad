/*
 * Maps alarm field numbers to their upper-case key texts and back, and to the text number of each
 * field's column heading. Keys is indexed by field number, so its order must match the field
 * constants. FieldOf compares exactly, so a key has to be upper-cased before the lookup.
 */
#include "core/templates/AlarmFieldKeys.h"

#include <array>

namespace AlarmFieldKeys {

namespace {

constexpr std::array<const char*, Count> Keys = {
    "STATUS",         "REPEATED",      "DATE",          "TIME",
    "ACKDATE",        "ACKTIME",       "PROTOCOLTYPE",  "PRIO",
    "IDCODE",         "TYPECODE",      "ALARMCODE",     "ALARMCODETOSTORE",
    "EXTRATEXT",      "TRPRIO",        "TRTYPECODE",    "TRIDCODE",
    "TRMAPNAME",      "TRFILE",        "RSTTYPECODE",   "FILEPOINTER",
    "SIASTATUS",      "SIAADDRESS",    "SIAMODIFIER",   "USER",
    "SENTTOCORVANE",  "ARRIVEDDATE",   "ARRIVEDTIME",   "SMALLCOMMENT",
    "ORIGINATOR",     "NUMBER",        "PORTDESCRIPTION", "OBJECTCOMMENTS",
    "CUSTOMER",       "LINECARDNUMBER", "OBJECTSPECIFICTYPECODE", "ALARMID",
    "DATETIME",       "ACKDATETIME",   "RSTIDCODE",     "OBJECTINFORMATION",
};

// The headings of the fields added later continue in a second block of texts.
constexpr int FirstLaterField = LineCardNumber;
// For example, field 0 gets heading text 910 and each field before LineCardNumber one more.
// LineCardNumber gets 980 and every later field counts on from there.
constexpr qint32 FirstHeadingText = 910;
constexpr qint32 FirstLaterHeadingText = 980;

}  // namespace

QString Key(int field)
{
    if (field < 0 || field >= Count)
        return QString();
    return QString::fromLatin1(Keys[field]);
}

int FieldOf(const QString& upperCaseKey)
{
    for (int field = 0; field < Count; ++field) {
        if (upperCaseKey == QLatin1String(Keys[field]))
            return field;
    }
    // Returns -1 for a key that no field has, including one not given in upper case.
    return -1;
}

qint32 HeadingText(int field)
{
    if (field < FirstLaterField)
        return FirstHeadingText + field;
    return FirstLaterHeadingText + (field - FirstLaterField);
}

}  // namespace AlarmFieldKeys
