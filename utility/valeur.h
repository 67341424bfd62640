#pragma once
// The typed value of the expression evaluator: a scalar, or an array of up to
// three dimensions whose elements all have one kind (64-bit integer, double,
// boolean or text). Reading converts between kinds by fixed rules; writing
// never changes the kind of a value that already has one.
#include "exception.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// Kinds are bits so that a set of kinds is a mask (3 the numeric kinds,
// 7 numeric and boolean, 24 both text kinds).
using TTypeValeur = uint8_t;
constexpr TTypeValeur typna = 0;        // undefined
constexpr TTypeValeur typint = 1;       // 64-bit signed integer
constexpr TTypeValeur typdbl = 2;       // double
constexpr TTypeValeur typbool = 4;      // one byte, non-zero reads as TRUE
constexpr TTypeValeur typstr = 8;       // text
constexpr TTypeValeur typconststr = 16; // text marked constant, handled like typstr

// Sizes N1, N2, N3 of the three dimensions, or indices i1, i2, i3 (from 1).
using TIndTbl = std::array<int32_t, 3>;

class EErrAffectation : public Exception
{
public:
    EErrAffectation();
};

class EErrIndice : public Exception
{
public:
    explicit EErrIndice(const QString &message);
};

// The last kind or index error, preceded by "erreur d'affectation : " or
// "erreur d'indiçage : ". The evaluator empties it whenever it starts reading
// an expression or a sub-expression.
QString ErreurValeur();
void EffacerErreurValeur();

class Tvaleur
{
public:
    // Undefined, no dimensions, sizes (0, 0, 0), no element.
    Tvaleur();
    Tvaleur(const Tvaleur &v) = default;
    Tvaleur(Tvaleur &&v) noexcept = default;
    Tvaleur &operator=(const Tvaleur &v) = default;
    Tvaleur &operator=(Tvaleur &&v) noexcept = default;
    ~Tvaleur() = default;

    // A scalar of the kind with one zero element; typna gives an undefined
    // scalar without storage.
    static Tvaleur CreateTyp(TTypeValeur type_);
    // An array of ndim dimensions (1 to 3) of sizes ind, zero-filled; the
    // caller gives 1 for the dimensions beyond ndim. Sizes below 1, or an
    // array too large to hold, raise EErrIndice.
    static Tvaleur CreateTbl(TTypeValeur type_, int ndim, const TIndTbl &ind);
    static Tvaleur CreateFrom(const Tvaleur &v) { return v; }
    static Tvaleur CreateValX(float x);
    static Tvaleur CreateValD(double d);
    static Tvaleur CreateValI(int32_t i);
    static Tvaleur CreateValI64(int64_t i);
    static Tvaleur CreateValB(bool b);
    static Tvaleur CreateValS(const QString &s);
    static Tvaleur CreateVal(float x) { return CreateValX(x); }
    static Tvaleur CreateVal(double d) { return CreateValD(d); }
    static Tvaleur CreateVal(int32_t i) { return CreateValI(i); }
    static Tvaleur CreateVal(bool b) { return CreateValB(b); }
    static Tvaleur CreateVal(const QString &s) { return CreateValS(s); }
    // Without it a literal text would silently become a boolean.
    static Tvaleur CreateVal(const char *s) { return CreateValS(QString::fromUtf8(s)); }

    TTypeValeur TypeVal() const { return m_type; }
    int NbDimTbl() const { return m_nbdim; }
    int sizdataE() const;
    int sizdata() const { return sizdataE() * m_nbelts; }
    int nbeltsdata() const { return m_nbelts; }
    int eltactif0() const { return m_actif; }
    const TIndTbl &indices1() const { return m_tailles; }

    // Kind tests.
    bool typOK(TTypeValeur masque) const { return (m_type & masque) != 0; }
    bool valna() const { return m_type == typna; }
    bool valint() const { return m_type == typint; }
    bool valdbl() const { return m_type == typdbl; }
    bool valnum() const { return typOK(typint | typdbl); }
    bool valbool() const { return m_type == typbool; }
    bool valalg() const { return typOK(typint | typdbl | typbool); }
    bool valstr() const { return typOK(typstr | typconststr); }
    bool valconststr() const { return m_type == typconststr; }
    bool valtableau() const { return m_nbdim > 0; }

    // The active element, read and written (the write overloads). A read or
    // write the kind does not allow raises EErrAffectation and changes
    // nothing; an undefined value takes the kind of its first write and
    // becomes a scalar.
    int64_t val_I() const;
    void val_I(int64_t v);
    double val_D() const;
    void val_D(double v);
    bool val_B() const;
    void val_B(bool v);
    QString val_S() const;
    void val_S(const QString &v);

    // Makes the element at ind active (1 for the dimensions the value does
    // not have). strict: ndim must equal the number of dimensions.
    void Select(int ndim, const TIndTbl &ind, bool strict);
    void SelectSuivant();
    bool FinDuTableau() const { return m_actif == m_nbelts - 1; }
    // Size of dimension 1 to 3, else 0.
    int NbElts(int ixdim1) const;

    // Element access by indices: the first index that is 0 or negative ends
    // the list, the following ones count as 1; (0, 0, 0) is the first element.
    int64_t GetVal_I(int i1_1 = 0, int i2_1 = 0, int i3_1 = 0);
    double GetVal_D(int i1_1 = 0, int i2_1 = 0, int i3_1 = 0);
    bool GetVal_B(int i1_1 = 0, int i2_1 = 0, int i3_1 = 0);
    QString GetVal_S(int i1_1 = 0, int i2_1 = 0, int i3_1 = 0);
    void SetVal_I(int64_t v, int i1_1 = 0, int i2_1 = 0, int i3_1 = 0);
    void SetVal_D(double v, int i1_1 = 0, int i2_1 = 0, int i3_1 = 0);
    void SetVal_B(bool v, int i1_1 = 0, int i2_1 = 0, int i3_1 = 0);
    void SetVal_S(const QString &v, int i1_1 = 0, int i2_1 = 0, int i3_1 = 0);

    // New dimensions, same kind, every element zero.
    void SetSize(int ndim, const TIndTbl &ind);
    bool SameSize(const Tvaleur &v) const;
    // Deep copy of v (kind, dimensions, active element, every element).
    void Assign(const Tvaleur &v) { *this = v; }
    // Writes the active element of v, read as this scalar's own kind.
    void AffecterScalaire(const Tvaleur &v);
    // Every element joined by ","; the last index varies fastest.
    QString formattxt();

private:
    void devenirScalaire(TTypeValeur type_);
    void dimensionner(int ndim, const TIndTbl &ind);
    void selectionnerIndices(int i1_1, int i2_1, int i3_1);
    [[noreturn]] static void erreurAffectation();
    [[noreturn]] static void erreurIndice(const QString &message);

    TTypeValeur m_type = typna;
    int32_t m_nbdim = 0;
    int32_t m_nbelts = 0;
    int32_t m_actif = 0;
    TIndTbl m_tailles{0, 0, 0};
    // Only the vector of the value's kind holds elements.
    std::vector<int64_t> m_entiers;
    std::vector<double> m_reels;
    std::vector<uint8_t> m_booleens;
    std::vector<QString> m_textes;
};

// Reads a double as a 64-bit integer, truncated toward zero; not-a-number,
// the infinities and doubles outside the 64-bit range give the lowest 64-bit
// integer.
int64_t ReelVersEntier64(double d);
