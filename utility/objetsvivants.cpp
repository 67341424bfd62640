/*
 * Maps identities to live objects: constructors take the next counter value and register,
 * destructors erase, so lookups find only objects not yet destroyed.
 */
#include "objetsvivants.h"

#include <unordered_map>

namespace {

struct Registre
{
    std::unordered_map<uint64_t, TObjetVivant *> objets;
    uint64_t derniere = 0;
};

// Built on first call, so it exists before any constructor registers.
Registre &registre()
{
    static Registre r;
    return r;
}

} // namespace

TObjetVivant::TObjetVivant()
    : FIdentite(++registre().derniere)
{
    registre().objets.emplace(FIdentite, this);
}

TObjetVivant::~TObjetVivant()
{
    registre().objets.erase(FIdentite);
}

TObjetVivant *TObjetVivant::TrouverObjet(uint64_t identite)
{
    const auto &objets = registre().objets;
    const auto it = objets.find(identite);
    return it == objets.end() ? nullptr : it->second;
}

int TObjetVivant::NbObjetsVivants()
{
    return static_cast<int>(registre().objets.size());
}
