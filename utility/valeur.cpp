/*
 * Every element lives in the one vector of the value's kind, flat, with the first index varying
 * fastest, and m_actif picks the element that the val_ methods read or write. dimensionner alone
 * sets sizes and storage, for creation, devenirScalaire and SetSize. Each error stores its text in
 * a per-thread string and then throws, so a caller may both catch it and read ErreurValeur.
 */
#include "valeur.h"

#include "nombres.h"

#include <cmath>

namespace {

const QString MsgAffectation = QStringLiteral("impossible d'affecter la valeur à cette variable");
const QString MsgNbIndices = QStringLiteral("valeur scalaire ou nombre d'indices incorrect sur valeur tableau");
const QString MsgDepassement = QStringLiteral("dépassement d'indice sur valeur tableau");
const QString MsgAuDela = QStringLiteral("accès au-delà des limites du tableau");

// No program array comes near it; it keeps a size product from overflowing
// and a careless size from exhausting memory.
constexpr int64_t MaxElements = int64_t(1) << 24;

// Each thread keeps its own last message.
thread_local QString erreurValeur;

} // namespace

EErrAffectation::EErrAffectation() : Exception(MsgAffectation) {}
EErrIndice::EErrIndice(const QString &message) : Exception(message) {}

QString ErreurValeur()
{
    return erreurValeur;
}
void EffacerErreurValeur()
{
    erreurValeur.clear();
}

int64_t ReelVersEntier64(double d)
{
    // The cast is only defined for doubles whose truncation fits: -2^63 is
    // exact, 2^63 is the first double beyond the range. NaN fails both tests.
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0)
        return static_cast<int64_t>(d);
    return INT64_MIN;
}

void Tvaleur::erreurAffectation()
{
    erreurValeur = QStringLiteral("erreur d'affectation : ") + MsgAffectation;
    throw EErrAffectation();
}

void Tvaleur::erreurIndice(const QString &message)
{
    erreurValeur = QStringLiteral("erreur d'indiçage : ") + message;
    throw EErrIndice(message);
}

Tvaleur::Tvaleur() = default;

Tvaleur Tvaleur::CreateTyp(TTypeValeur type_)
{
    Tvaleur v;
    v.devenirScalaire(type_);
    return v;
}

Tvaleur Tvaleur::CreateTbl(TTypeValeur type_, int ndim, const TIndTbl &ind)
{
    Tvaleur v;
    // The kind is set first because dimensionner picks the vector to fill from m_type.
    v.m_type = type_;
    v.dimensionner(ndim, ind);
    return v;
}

Tvaleur Tvaleur::CreateValX(float x)
{
    return CreateValD(static_cast<double>(x));
}

Tvaleur Tvaleur::CreateValD(double d)
{
    Tvaleur v = CreateTyp(typdbl);
    // CreateTyp allocated exactly one element, so index 0 is the only one.
    v.m_reels[0] = d;
    return v;
}

Tvaleur Tvaleur::CreateValI(int32_t i)
{
    return CreateValI64(i);
}

Tvaleur Tvaleur::CreateValI64(int64_t i)
{
    Tvaleur v = CreateTyp(typint);
    v.m_entiers[0] = i;
    return v;
}

Tvaleur Tvaleur::CreateValB(bool b)
{
    Tvaleur v = CreateTyp(typbool);
    v.m_booleens[0] = b ? 1 : 0;
    return v;
}

Tvaleur Tvaleur::CreateValS(const QString &s)
{
    Tvaleur v = CreateTyp(typstr);
    v.m_textes[0] = s;
    return v;
}

// Bytes per element; undefined gives 0, so its sizdata is 0 whatever its sizes.
int Tvaleur::sizdataE() const
{
    switch (m_type) {
    case typint:
    case typdbl:
    case typstr:
    case typconststr:
        return 8;
    case typbool:
        return 1;
    default:
        return 0;
    }
}

void Tvaleur::devenirScalaire(TTypeValeur type_)
{
    m_type = type_;
    // Sizes (1, 1, 1) with no dimension: one element, reachable only at indices (1, 1, 1).
    dimensionner(0, {1, 1, 1});
}

void Tvaleur::dimensionner(int ndim, const TIndTbl &ind)
{
    // Every check comes before any member changes, so a refused size leaves the value as it was.
    if (ndim < 0 || ndim > 3)
        erreurIndice(MsgNbIndices);
    // Sizes (3, 4, 2) give n = 24.
    int64_t n = 1;
    for (int32_t taille : ind) {
        if (taille < 1)
            erreurIndice(MsgDepassement);
        n *= taille;
        if (n > MaxElements)
            erreurIndice(MsgDepassement);
    }
    m_nbdim = ndim;
    m_tailles = ind;
    m_nbelts = static_cast<int32_t>(n);
    // The old active element may lie beyond the new size.
    m_actif = 0;
    m_entiers.clear();
    m_reels.clear();
    m_booleens.clear();
    m_textes.clear();
    const auto taille = static_cast<size_t>(n);
    switch (m_type) {
    case typint:
        m_entiers.assign(taille, 0);
        break;
    case typdbl:
        m_reels.assign(taille, 0.0);
        break;
    case typbool:
        m_booleens.assign(taille, 0);
        break;
    case typstr:
    case typconststr:
        m_textes.assign(taille, QString());
        break;
    default:
        break;
    }
}

int64_t Tvaleur::val_I() const
{
    switch (m_type) {
    case typint:
        return m_entiers[m_actif];
    case typdbl:
        // Truncated toward zero: -2.7 reads as -2.
        return ReelVersEntier64(m_reels[m_actif]);
    case typbool:
        return m_booleens[m_actif] != 0 ? 1 : 0;
    default:
        // erreurAffectation never returns, so no value is needed after the switch; undefined and
        // text values land here.
        erreurAffectation();
    }
}

void Tvaleur::val_I(int64_t v)
{
    switch (m_type) {
    case typna:
        // dimensionner has reset m_actif, so element 0 is the active one.
        devenirScalaire(typint);
        m_entiers[0] = v;
        break;
    case typint:
        m_entiers[m_actif] = v;
        break;
    case typdbl:
        // Integers beyond 2^53 are rounded to the nearest double.
        m_reels[m_actif] = static_cast<double>(v);
        break;
    // A boolean or text value refuses an integer write.
    default:
        erreurAffectation();
    }
}

double Tvaleur::val_D() const
{
    switch (m_type) {
    case typint:
        return static_cast<double>(m_entiers[m_actif]);
    case typdbl:
        return m_reels[m_actif];
    case typbool:
        return m_booleens[m_actif] != 0 ? 1.0 : 0.0;
    default:
        erreurAffectation();
    }
}

void Tvaleur::val_D(double v)
{
    switch (m_type) {
    case typna:
        devenirScalaire(typdbl);
        m_reels[0] = v;
        break;
    case typdbl:
        m_reels[m_actif] = v;
        break;
    // An integer value refuses a double write, even a whole one.
    default:
        erreurAffectation();
    }
}

bool Tvaleur::val_B() const
{
    switch (m_type) {
    case typint:
        return m_entiers[m_actif] != 0;
    case typdbl:
        // NaN differs from 0.0, so it reads as TRUE.
        return m_reels[m_actif] != 0.0;
    case typbool:
        return m_booleens[m_actif] != 0;
    default:
        erreurAffectation();
    }
}

void Tvaleur::val_B(bool v)
{
    switch (m_type) {
    case typna:
        devenirScalaire(typbool);
        m_booleens[0] = v ? 1 : 0;
        break;
    case typbool:
        m_booleens[m_actif] = v ? 1 : 0;
        break;
    default:
        erreurAffectation();
    }
}

QString Tvaleur::val_S() const
{
    // The exact kinds, not the text mask: a kind byte that merely shares a
    // bit with it has no text storage to read.
    if (m_type != typstr && m_type != typconststr)
        erreurAffectation();
    return m_textes[m_actif];
}

void Tvaleur::val_S(const QString &v)
{
    switch (m_type) {
    case typna:
        devenirScalaire(typstr);
        m_textes[0] = v;
        break;
    case typstr:
    case typconststr:
        // A constant text accepts writes like any text.
        m_textes[m_actif] = v;
        break;
    default:
        erreurAffectation();
    }
}

void Tvaleur::Select(int ndim, const TIndTbl &ind, bool strict)
{
    if (strict && ndim != m_nbdim)
        erreurIndice(MsgNbIndices);
    // An index below 1 would reach outside the storage as surely as one above
    // the size: both are refused the same way.
    for (int k = 0; k < 3; ++k)
        if (ind[k] < 1 || ind[k] > m_tailles[k])
            erreurIndice(MsgDepassement);
    // Sizes (3, 4, 2) and indices (2, 3, 2): ((2-1)×4 + (3-1))×3 + (2-1) = 19, within 0 to 23.
    m_actif = ((ind[2] - 1) * m_tailles[1] + (ind[1] - 1)) * m_tailles[0] + (ind[0] - 1);
}

void Tvaleur::SelectSuivant()
{
    // On a default value m_nbelts is 0, so the test 0 ≥ -1 refuses any step.
    if (m_actif >= m_nbelts - 1)
        erreurIndice(MsgAuDela);
    ++m_actif;
}

int Tvaleur::NbElts(int ixdim1) const
{
    if (ixdim1 < 1 || ixdim1 > 3)
        return 0;
    return m_tailles[ixdim1 - 1];
}

void Tvaleur::selectionnerIndices(int i1_1, int i2_1, int i3_1)
{
    TIndTbl ind{1, 1, 1};
    const int donnes[3] = {i1_1, i2_1, i3_1};
    // Indices (2, 0, 5) give (2, 1, 1).
    for (int k = 0; k < 3 && donnes[k] > 0; ++k)
        ind[k] = donnes[k];
    // Not strict: fewer indices than dimensions are accepted, the missing ones being 1.
    Select(0, ind, false);
}

int64_t Tvaleur::GetVal_I(int i1_1, int i2_1, int i3_1)
{
    selectionnerIndices(i1_1, i2_1, i3_1);
    return val_I();
}

double Tvaleur::GetVal_D(int i1_1, int i2_1, int i3_1)
{
    selectionnerIndices(i1_1, i2_1, i3_1);
    return val_D();
}

bool Tvaleur::GetVal_B(int i1_1, int i2_1, int i3_1)
{
    selectionnerIndices(i1_1, i2_1, i3_1);
    return val_B();
}

QString Tvaleur::GetVal_S(int i1_1, int i2_1, int i3_1)
{
    selectionnerIndices(i1_1, i2_1, i3_1);
    return val_S();
}

void Tvaleur::SetVal_I(int64_t v, int i1_1, int i2_1, int i3_1)
{
    selectionnerIndices(i1_1, i2_1, i3_1);
    val_I(v);
}

void Tvaleur::SetVal_D(double v, int i1_1, int i2_1, int i3_1)
{
    selectionnerIndices(i1_1, i2_1, i3_1);
    val_D(v);
}

void Tvaleur::SetVal_B(bool v, int i1_1, int i2_1, int i3_1)
{
    selectionnerIndices(i1_1, i2_1, i3_1);
    val_B(v);
}

void Tvaleur::SetVal_S(const QString &v, int i1_1, int i2_1, int i3_1)
{
    selectionnerIndices(i1_1, i2_1, i3_1);
    val_S(v);
}

void Tvaleur::SetSize(int ndim, const TIndTbl &ind)
{
    dimensionner(ndim, ind);
}

bool Tvaleur::SameSize(const Tvaleur &v) const
{
    // Byte totals are compared, so an integer and a double array of the same shape count as the
    // same size.
    return sizdata() == v.sizdata() && m_nbdim == v.m_nbdim && m_tailles == v.m_tailles;
}

void Tvaleur::AffecterScalaire(const Tvaleur &v)
{
    // Only a scalar target is written; an array raises.
    if (m_nbdim != 0)
        erreurIndice(MsgNbIndices);
    // The target's own kind decides the read of v: a double 3.9 into an integer gives 3, and a
    // text v into a number raises from v's reader.
    switch (m_type) {
    case typint:
        val_I(v.val_I());
        break;
    case typdbl:
        val_D(v.val_D());
        break;
    case typbool:
        val_B(v.val_B());
        break;
    case typstr:
        val_S(v.val_S());
        break;
    default:
        // Undefined and constant texts are left as they are.
        break;
    }
}

QString Tvaleur::formattxt()
{
    QString res;
    // Only a value never dimensioned has a size below 1; it gives an empty text.
    if (m_tailles[0] < 1)
        return res;
    bool premier = true;
    for (int i1 = 0; i1 < m_tailles[0]; ++i1)
        for (int i2 = 0; i2 < m_tailles[1]; ++i2)
            for (int i3 = 0; i3 < m_tailles[2]; ++i3) {
                // The active element moves here and stays on the last one afterward; sizes (2, 2,
                // 1) list flat elements 0, 2, 1, 3.
                m_actif = (i3 * m_tailles[1] + i2) * m_tailles[0] + i1;
                if (!premier)
                    res += QLatin1Char(',');
                premier = false;
                switch (m_type) {
                case typint:
                    res += QString::number(m_entiers[m_actif]);
                    break;
                case typdbl:
                    res += FloatToStr(m_reels[m_actif]);
                    break;
                case typbool:
                    res += m_booleens[m_actif] != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                    break;
                case typstr:
                case typconststr:
                    res += m_textes[m_actif];
                    break;
                default:
                    // One mark per element: an undefined scalar gives it once.
                    res += QStringLiteral("**indéfini**");
                    break;
                }
            }
    return res;
}
