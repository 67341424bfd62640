#include "utility/objetsvivants.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
struct Chose : TObjetVivant
{
};
struct Autre : TObjetVivant
{
};
} // namespace

TEST(ObjetsVivants, UnObjetLibereNEstPlusTrouveMemeSiUnAutreOccupeSaPlace)
{
    auto a = std::make_unique<Chose>();
    const uint64_t ida = a->Identite();
    EXPECT_EQ(TObjetVivant::Trouver<Chose>(ida), a.get());
    a.reset();
    // A new object may well be placed at the freed address: it must not
    // answer to the old identity.
    auto b = std::make_unique<Chose>();
    EXPECT_NE(b->Identite(), ida);
    EXPECT_EQ(TObjetVivant::TrouverObjet(ida), nullptr);
    EXPECT_EQ(TObjetVivant::TrouverObjet(0), nullptr);
}

TEST(ObjetsVivants, LaRechercheTypeeRefuseUnObjetDUnAutreType)
{
    Autre x;
    EXPECT_EQ(TObjetVivant::Trouver<Chose>(x.Identite()), nullptr);
    EXPECT_EQ(TObjetVivant::Trouver<Autre>(x.Identite()), &x);
}
