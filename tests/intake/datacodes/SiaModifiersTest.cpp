/*
 * Checks TranslateSiaModifiers against a table of modifier strings, using a stub translator that
 * maps "ri" to "Area" and "pi" to "Person" and returns any other code unchanged.
 */
#include "intake/datacodes/SiaModifiers.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

QString Translated(const QString& modifiers)
{
    return TranslateSiaModifiers(modifiers, [](const QString& code) {
        if (code == u"ri")
            return QStringLiteral("Area");
        if (code == u"pi")
            return QStringLiteral("Person");
        return code;
    });
}

TEST(SiaModifiers, FieldsTranslatedJoinedAndTailAppendedOnce)
{
    // By these rows an empty field ends the output at the fields before it: "ri12,,pi3" keeps only
    // "Area12", and a leading comma leaves nothing.
    const struct {
        const char* modifiers;
        const char* expected;
    } rows[] = {
        {"", ""},
        {"ri12", "Area12"},
        {"ri12,pi3", "Area12,Person3"},
        {"ri12,pi3/tail", "Area12,Person3/tail"},
        {"ri12/a/b", "Area12/a/b"},
        {"/tail", "/tail"},
        {"ri12,,pi3", "Area12"},
        {",ri12", ""},
        {"xy9", "xy9"},
        {"r", "r"},
        {"ri", "Area"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Translated(row.modifiers), row.expected) << row.modifiers;
}

}  // namespace
