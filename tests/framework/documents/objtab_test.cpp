/*
 * Checks that Assign copies a table's name with "(2)" appended, even to an empty name or one
 * already ending so, and that a new object's name is empty.
 */
#include "framework/documents/objtab.h"

#include <gtest/gtest.h>

TEST(ObjTab, AssignAjouteLeSuffixe)
{
    struct Cas
    {
        const char *source;
        const char *attendu;
    } cas[] = {
        {"a", "a(2)"},
        {"a(2)", "a(2)(2)"},
        {"", "(2)"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.source);
        TObjTab src, dst;
        src.nomtab = c.source;
        dst.nomtab = "autre";
        dst.Assign(src);
        EXPECT_EQ(dst.nomtab, QString(c.attendu));
    }
    TObjTab neuf;
    EXPECT_TRUE(neuf.nomtab.isEmpty());
}
