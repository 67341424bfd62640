#pragma once
// Objects that texts refer to while the program runs (the tab strip's lists,
// the undo records) are named there by an identity handed out here, never by
// their address: a text that outlives its object then finds nothing, instead
// of a freed object or a new one that happens to sit at the same address.
// Identities start at 1 (0 stands for "no object") and are never reused.
// GUI thread only, as every user of it.
#include <cstdint>

class TObjetVivant
{
public:
    TObjetVivant();
    virtual ~TObjetVivant();
    TObjetVivant(const TObjetVivant &) = delete;
    TObjetVivant &operator=(const TObjetVivant &) = delete;

    uint64_t Identite() const { return FIdentite; }

    // The live object of that identity, nullptr when it was freed or never was.
    static TObjetVivant *TrouverObjet(uint64_t identite);
    // The same, only when the object is a T.
    template <class T> static T *Trouver(uint64_t identite)
    {
        return dynamic_cast<T *>(TrouverObjet(identite));
    }
    // How many objects are alive (for tests of leaks).
    static int NbObjetsVivants();

private:
    uint64_t FIdentite;
};
