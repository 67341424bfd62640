#include "utility/version.h"

#include <gtest/gtest.h>

TEST(InfoRevision, QuatreNombres)
{
    EXPECT_EQ(TexteRevision("1.1.0.5"), QStringLiteral("Révision 1.1.0.5"));
    EXPECT_EQ(TexteRevision("1.2"), QStringLiteral("Révision 1.2.0.0"));
    const QString inaccessible = QStringLiteral("informations de révision non accessibles");
    for (const char *v : {"", "1.2.3.4.5", "1.x", "70000"}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(TexteRevision(v), inaccessible);
    }
    EXPECT_TRUE(InfoRevision().startsWith(QStringLiteral("Révision ")));
}
