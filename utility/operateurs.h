#pragma once
// What the operators and the built-in functions of the expression language
// compute, for which kinds of operands, and the kind of their result.
#include "exception.h"
#include "valeur.h"

#include <QString>

#include <cstdint>
#include <vector>

// An integer DIV or MOD by zero.
class EDivisionParZero : public Exception
{
public:
    EDivisionParZero();
};

// The lowest 64-bit integer DIV or MOD -1: the quotient does not fit.
class EDebordementEntier : public Exception
{
public:
    EDebordementEntier();
};

// Operator codes: priority * 256 + number; the number AND 240 is the family.
namespace CodeOp {
constexpr uint16_t Aucun = 0x000;
constexpr uint16_t Egal = 0x320;
constexpr uint16_t Different = 0x321;
constexpr uint16_t Inferieur = 0x322;
constexpr uint16_t Superieur = 0x323;
constexpr uint16_t InferieurEgal = 0x324;
constexpr uint16_t SuperieurEgal = 0x325;
constexpr uint16_t Ou = 0x330;
constexpr uint16_t Ouex = 0x331;
constexpr uint16_t Et = 0x332;
constexpr uint16_t Non = 0x333;
constexpr uint16_t Plus = 0x410;
constexpr uint16_t Moins = 0x411;
constexpr uint16_t Concat = 0x440;
constexpr uint16_t Fois = 0x512;
constexpr uint16_t Divise = 0x513;
constexpr uint16_t Div = 0x514;
constexpr uint16_t Mod = 0x515;
constexpr uint16_t Puissance = 0x616;
} // namespace CodeOp

struct Toperateur
{
    uint16_t op = CodeOp::Aucun;
    bool posUnaire = false;

    // NON, "+" and "-" may stand before an operand.
    bool unaire() const { return op == CodeOp::Non || op == CodeOp::Plus || op == CodeOp::Moins; }
    int priorite() const { return posUnaire ? 255 : op >> 8; }
    int codeop() const { return op & 0xFF; }

    // Unary (posUnaire): works on ODr in place, OD1 and OD2 are not used.
    // Binary: OD1 is the left operand, OD2 the right one; the result goes to
    // ODr, which may be the same value as either operand. False, with ODr
    // unchanged, when the operands do not suit the operator. DIV and MOD raise
    // EDivisionParZero and EDebordementEntier.
    bool resultat(Tvaleur &ODr, const Tvaleur &OD1, const Tvaleur &OD2) const;
};

// x to the power y by the language's power rule (the integer power of a
// negative base is exact, any other power of it is NaN).
double PuissanceExpr(double x, double y);

// A built-in function found by its upper-cased name: its code and its arity,
// or -1 when the name is not built in.
struct FonctionInterne
{
    int code = -1;
    int arite = 0;
};
FonctionInterne ChercherFonction(const QString &nomMajuscules);

// Computes built-in function `code` on exactly its arity of arguments. False
// when an argument has a kind the function refuses (PAIR and BVR take only
// integers); a text where a number is needed raises EErrAffectation.
bool AppelerFonctionInterne(int code, const std::vector<Tvaleur> &args, Tvaleur &res);
