#pragma once
// Typed record arrays (TTableau: fixed-size records copied byte by byte) and
// lists of object references (ArrayOfPointer) with their text form: the
// values in capital hexadecimal separated by single spaces ("1A FF00").
//
// An ArrayOfPointer holds plain values, never owned, never dereferenced here:
// whoever turns a value back into an object resolves it through a registry of
// live objects, so a reference to a freed object is simply not found.
#include "exception.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class EErrTbl : public Exception
{
public:
    using Exception::Exception;
};

// A growable array of records of sizelt bytes. Records are plain bytes: they
// are moved and copied by byte copy and never constructed or destroyed, so they
// must hold nothing that needs releasing. The storage grows by `increment`
// records when full (at least one record when the increment is below 1).
class TTableau
{
public:
    TTableau(int32_t sizelt_, int32_t increment_);
    virtual ~TTableau() = default;
    TTableau(const TTableau &) = delete;
    TTableau &operator=(const TTableau &) = delete;

    // Releases the storage; Count and capacity become 0.
    virtual void Clear();

    int32_t Count() const { return nbelts; }
    int32_t High() const { return nbelts - 1; }
    int32_t Capacite() const { return siztbl; }
    int32_t TailleElement() const { return sizelt; }
    int32_t Increment() const { return increment; }

    // Address of record ix0, valid until the storage is next resized.
    // Outside 0 ... Count - 1: EErrTbl "lecture hors tableau".
    void *GetPtr(int32_t ix0);
    const void *GetPtr(int32_t ix0) const;
    // Copies sizelt bytes from value into record ix0.
    // Outside 0 ... Count - 1: EErrTbl "écriture hors tableau".
    void SetVal(int32_t ix0, const void *value);
    // Appends a copy of the record; returns its index. value may point into
    // this table's own storage.
    int32_t Add(const void *value);
    // Inserts a copy at ix0 (records from ix0 move up); ix0 >= Count appends.
    // Returns the index used. A negative ix0 raises "écriture hors tableau".
    int32_t Insert(int32_t ix0, const void *value);

    // EErrTbl "tailles incompatibles pour le cumul" when the record sizes differ.
    void CheckCompat(const TTableau &tt) const;
    // Takes tt's records, count, capacity and increment (after CheckCompat).
    void CopieDepuis(const TTableau &tt);
    // Replaces the content by nbelts_ records read from data_ (which may point
    // into this table); the increment is kept.
    void CopyData(const void *data_, int32_t nbelts_);
    // An independent copy; the caller owns it.
    std::unique_ptr<TTableau> Duplicata() const;
    // nbelts_ records of zero bytes, storage of exactly that size.
    void InitData(int32_t nbelts_);
    // Grows the storage to exactly nbelts_ records when it is smaller, then
    // Count := nbelts_. Records beyond the old Count keep the bytes the storage
    // holds (zero bytes for storage never written).
    void SetLength(int32_t nbelts_);

private:
    void redimensionner(int32_t n);
    void agrandirSiPlein();
    std::byte *adresse(int32_t ix0) const { return data.get() + std::ptrdiff_t(ix0) * sizelt; }

    int32_t sizelt;
    int32_t increment;
    int32_t nbelts = 0;
    int32_t siztbl = 0;
    std::unique_ptr<std::byte[]> data;
};

// Object references as pointer-sized values.
using ArrayOfPointer = std::vector<std::uintptr_t>;

template <typename T> std::uintptr_t ValeurPtr(const T *p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

// Index of the first element equal to p; -1 when there is none.
int32_t IndexOfPtr(std::uintptr_t p, const ArrayOfPointer &ap);
// A copy with p appended; with unique and p already present, an unchanged copy.
ArrayOfPointer AddPtr(std::uintptr_t p, const ArrayOfPointer &ap, bool unique);
// A copy without element index; an index outside the array gives an unchanged copy.
ArrayOfPointer DeletePtr(int32_t index, const ArrayOfPointer &ap);
// A copy without the first occurrence of p.
ArrayOfPointer RemovePtr(std::uintptr_t p, const ArrayOfPointer &ap);

template <typename T> int32_t IndexOfPtr(const T *p, const ArrayOfPointer &ap)
{
    return IndexOfPtr(ValeurPtr(p), ap);
}
template <typename T> ArrayOfPointer AddPtr(const T *p, const ArrayOfPointer &ap, bool unique)
{
    return AddPtr(ValeurPtr(p), ap, unique);
}
template <typename T> ArrayOfPointer RemovePtr(const T *p, const ArrayOfPointer &ap)
{
    return RemovePtr(ValeurPtr(p), ap);
}

// The text form: each value in capital hexadecimal, single spaces between;
// with skipNil the zero values are left out.
QString PtrArrayToStr(const ArrayOfPointer &ap, bool skipNil);
// Reads the text form back: each space-separated word (empty words included)
// gives one value, 0 for an empty or non-hexadecimal word; with skipZero the
// zero values are left out.
ArrayOfPointer StrToPtrArray(const QString &s, bool skipZero);
