#include "tableau.h"

#include "lecteurs.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstring>

TTableau::TTableau(int32_t sizelt_, int32_t increment_) : sizelt(sizelt_), increment(increment_)
{
    if (sizelt < 1)
        throw EErrTbl(QStringLiteral("taille d'élément invalide"));
}

void TTableau::Clear()
{
    data.reset();
    nbelts = 0;
    siztbl = 0;
}

// Storage of exactly n records, the first min(capacity, n) kept; new bytes
// are zero so that nothing of an earlier allocation ever shows through.
void TTableau::redimensionner(int32_t n)
{
    if (n <= 0) {
        data.reset();
        siztbl = 0;
        return;
    }
    std::unique_ptr<std::byte[]> nouveau(new std::byte[std::size_t(n) * std::size_t(sizelt)]());
    if (data)
        std::memcpy(nouveau.get(), data.get(), std::size_t(std::min(siztbl, n)) * std::size_t(sizelt));
    data = std::move(nouveau);
    siztbl = n;
}

void TTableau::agrandirSiPlein()
{
    if (nbelts < siztbl)
        return;
    // An increment below 1 would never make room: such a table grows one
    // record at a time instead of writing past its storage.
    const int32_t pas = std::max(increment, int32_t(1));
    if (nbelts > INT32_MAX - pas)
        throw EErrTbl(QStringLiteral("tableau plein"));
    redimensionner(nbelts + pas);
}

void *TTableau::GetPtr(int32_t ix0)
{
    if (ix0 < 0 || ix0 >= nbelts)
        throw EErrTbl(QStringLiteral("lecture hors tableau"));
    return adresse(ix0);
}

const void *TTableau::GetPtr(int32_t ix0) const
{
    return const_cast<TTableau *>(this)->GetPtr(ix0);
}

void TTableau::SetVal(int32_t ix0, const void *value)
{
    if (ix0 < 0 || ix0 >= nbelts)
        throw EErrTbl(QStringLiteral("écriture hors tableau"));
    // memmove: value may be a record of this very table.
    std::memmove(adresse(ix0), value, std::size_t(sizelt));
}

int32_t TTableau::Add(const void *value)
{
    return Insert(nbelts, value);
}

int32_t TTableau::Insert(int32_t ix0, const void *value)
{
    if (ix0 < 0)
        throw EErrTbl(QStringLiteral("écriture hors tableau"));
    // The record is copied aside first: value may point into the storage that
    // growing is about to release, or into the records about to move.
    std::unique_ptr<std::byte[]> copie(new std::byte[std::size_t(sizelt)]);
    std::memcpy(copie.get(), value, std::size_t(sizelt));
    agrandirSiPlein();
    if (ix0 >= nbelts) {
        ix0 = nbelts;
    } else {
        std::memmove(adresse(ix0 + 1), adresse(ix0), std::size_t(nbelts - ix0) * std::size_t(sizelt));
    }
    std::memcpy(adresse(ix0), copie.get(), std::size_t(sizelt));
    ++nbelts;
    return ix0;
}

void TTableau::CheckCompat(const TTableau &tt) const
{
    if (tt.sizelt != sizelt)
        throw EErrTbl(QStringLiteral("tailles incompatibles pour le cumul"));
}

void TTableau::CopieDepuis(const TTableau &tt)
{
    CheckCompat(tt);
    // Copying a table onto itself would clear it first and lose everything.
    if (&tt == this)
        return;
    Clear();
    redimensionner(tt.siztbl);
    increment = tt.increment;
    if (tt.nbelts > 0)
        std::memcpy(data.get(), tt.data.get(), std::size_t(tt.nbelts) * std::size_t(sizelt));
    nbelts = tt.nbelts;
}

void TTableau::CopyData(const void *data_, int32_t nbelts_)
{
    const int32_t n = std::max(nbelts_, int32_t(0));
    if (n > 0 && data_ == nullptr)
        throw EErrTbl(QStringLiteral("lecture hors tableau"));
    // The new storage is filled before the old one is released: data_ may
    // point into it.
    std::unique_ptr<std::byte[]> nouveau;
    if (n > 0) {
        nouveau.reset(new std::byte[std::size_t(n) * std::size_t(sizelt)]);
        std::memcpy(nouveau.get(), data_, std::size_t(n) * std::size_t(sizelt));
    }
    data = std::move(nouveau);
    siztbl = n;
    nbelts = n;
}

std::unique_ptr<TTableau> TTableau::Duplicata() const
{
    auto copie = std::make_unique<TTableau>(sizelt, increment);
    copie->CopieDepuis(*this);
    return copie;
}

void TTableau::InitData(int32_t nbelts_)
{
    const int32_t n = std::max(nbelts_, int32_t(0));
    redimensionner(n);
    if (n > 0)
        std::memset(data.get(), 0, std::size_t(n) * std::size_t(sizelt));
    nbelts = n;
}

void TTableau::SetLength(int32_t nbelts_)
{
    const int32_t n = std::max(nbelts_, int32_t(0));
    if (n > siztbl)
        redimensionner(n);
    nbelts = n;
}

int32_t IndexOfPtr(std::uintptr_t p, const ArrayOfPointer &ap)
{
    const auto it = std::find(ap.begin(), ap.end(), p);
    return it == ap.end() ? -1 : static_cast<int32_t>(it - ap.begin());
}

ArrayOfPointer AddPtr(std::uintptr_t p, const ArrayOfPointer &ap, bool unique)
{
    ArrayOfPointer r = ap;
    if (!unique || IndexOfPtr(p, ap) < 0)
        r.push_back(p);
    return r;
}

ArrayOfPointer DeletePtr(int32_t index, const ArrayOfPointer &ap)
{
    ArrayOfPointer r = ap;
    if (index >= 0 && std::size_t(index) < r.size())
        r.erase(r.begin() + index);
    return r;
}

ArrayOfPointer RemovePtr(std::uintptr_t p, const ArrayOfPointer &ap)
{
    return DeletePtr(IndexOfPtr(p, ap), ap);
}

QString PtrArrayToStr(const ArrayOfPointer &ap, bool skipNil)
{
    QString s;
    for (const std::uintptr_t v : ap) {
        if (skipNil && v == 0)
            continue;
        s += QLatin1Char(' ') + EntierVersHex(static_cast<int64_t>(v));
    }
    if (!s.isEmpty())
        s.remove(0, 1);
    return s;
}

ArrayOfPointer StrToPtrArray(const QString &s, bool skipZero)
{
    ArrayOfPointer r;
    if (s.isEmpty())
        return r;
    const QStringList mots = s.split(QLatin1Char(' '));
    r.reserve(std::size_t(mots.size()));
    for (const QString &mot : mots) {
        const auto v = static_cast<std::uintptr_t>(HexVersEntier(mot));
        if (!skipZero || v != 0)
            r.push_back(v);
    }
    return r;
}
