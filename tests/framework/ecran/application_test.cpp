/*
 * Tests TraiterSansException, which runs a handler and passes its result through. If the handler
 * throws, it returns false and shows one message: the program Exception's text, a standard
 * exception's what(), or "erreur inconnue" for anything else. The fixture gathers shown messages
 * in vus.
 */
#include "framework/ecran/application.h"

#include "common/messagesvus.h"
#include "framework/impression.h"

#include "utility/exception.h"
#include "utility/systeme.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using MessagesVus = CollecteMessages<>;

} // namespace

// An exception escaping an event's handling is shown, and the program goes on.
TEST_F(MessagesVus, UneExceptionEstMontreeEtLeProgrammeContinue)
{
    const struct
    {
        std::function<bool()> traitement;
        const char *message;
    } cas[] = {
        {[]() -> bool { throw Exception(QStringLiteral("PosNum : index négatif")); }, "PosNum : index négatif"},
        {[]() -> bool { throw std::runtime_error("lecture hors tableau"); }, "lecture hors tableau"},
        {[]() -> bool { throw 42; }, "erreur inconnue"},
    };
    for (const auto &c : cas) {
        // Clearing per case checks that each throw shows exactly one message.
        vus.clear();
        EXPECT_FALSE(TraiterSansException(c.traitement));
        EXPECT_EQ(vus, QStringList{QString::fromUtf8(c.message)});
    }
}

TEST_F(MessagesVus, SansExceptionLeResultatPasse)
{
    EXPECT_TRUE(TraiterSansException([] { return true; }));
    EXPECT_FALSE(TraiterSansException([] { return false; }));
    EXPECT_TRUE(vus.isEmpty());
}
