/*
 * Exercises TTableau, a growable table of fixed-size records addressed by index, and the
 * ArrayOfPointer helpers that search, edit and print lists of pointer values. Records go in
 * through Add, Insert, SetVal, CopyData and CopieDepuis and come back through GetPtr. Count, High
 * and Capacite report the records held, the last index and the allocated room. Errors arrive as
 * EErrTbl, whose message messageDe captures so each test can compare the exact text.
 */
#include "utility/tableau.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// A record of 172 bytes, as the column-format table keeps them.
struct Fiche
{
    std::array<char, 172> octets;
};

// Each byte is n * 31 + i cut to a char, so records for different n differ byte by byte; for n = 1
// the first bytes are 31, 32, 33.
Fiche fiche(int n)
{
    Fiche f;
    for (std::size_t i = 0; i < f.octets.size(); ++i)
        f.octets[i] = static_cast<char>(n * 31 + int(i));
    return f;
}

// Compares exactly the record's byte count at p, so p must point at that many readable bytes, as
// GetPtr of a 172-byte table does.
bool egale(const void *p, const Fiche &f)
{
    return std::memcmp(p, f.octets.data(), f.octets.size()) == 0;
}

// Runs f and returns the message of the EErrTbl it throws, or a fixed marker when nothing is
// thrown, so a missing error fails the comparison with a readable value; any other exception type
// leaves the test.
template <typename F> std::string messageDe(F &&f)
{
    try {
        f();
    } catch (const EErrTbl &e) {
        return e.Message().toStdString();
    }
    return "(rien levé)";
}

} // namespace

// With an increment of 8, the first Add allocates 8 slots and the ninth grows the room to 16, so
// room grows by whole increments; an empty table reports High as -1, one less than Count.
TEST(TTableau, CroitParIncrementEtGardeLesFiches)
{
    TTableau t(172, 8);
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.High(), -1);
    EXPECT_EQ(t.Capacite(), 0);
    EXPECT_EQ(t.Add(fiche(0).octets.data()), 0);
    EXPECT_EQ(t.Capacite(), 8);
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(t.Add(fiche(i).octets.data()), i);
    EXPECT_EQ(t.Capacite(), 8);
    EXPECT_EQ(t.Add(fiche(8).octets.data()), 8);
    EXPECT_EQ(t.Capacite(), 16);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // Every earlier record must have survived the reallocation done by the ninth Add.
        EXPECT_TRUE(egale(t.GetPtr(i), fiche(i)));
    }
    EXPECT_EQ(t.High(), 8);
}

// Index 3 equals Count and -1 is below 0, so both fall outside 0..High and raise the reading or
// writing message, while the table keeps its three records.
TEST(TTableau, HorsTableau)
{
    TTableau t(sizeof(int), 8);
    for (int v : {10, 11, 12})
        t.Add(&v);
    const int v = 99;
    EXPECT_EQ(messageDe([&] { t.GetPtr(3); }), "lecture hors tableau");
    EXPECT_EQ(messageDe([&] { t.GetPtr(-1); }), "lecture hors tableau");
    EXPECT_EQ(messageDe([&] { t.SetVal(3, &v); }), "écriture hors tableau");
    EXPECT_EQ(messageDe([&] { t.SetVal(-1, &v); }), "écriture hors tableau");
    // Insert refuses a negative position, yet the Insertion test shows that a position past the
    // end is accepted.
    EXPECT_EQ(messageDe([&] { t.Insert(-1, &v); }), "écriture hors tableau");
    EXPECT_EQ(t.Count(), 3);
    EXPECT_EQ(*static_cast<int *>(t.GetPtr(2)), 12);

    TTableau autre(sizeof(double), 8);
    autre.Add(&v);
    // CopieDepuis requires both tables to share one record size.
    EXPECT_EQ(messageDe([&] { t.CopieDepuis(autre); }), "tailles incompatibles pour le cumul");
    EXPECT_EQ(t.Count(), 3); // nothing cleared before the check
    // A record size of zero is refused at construction.
    EXPECT_THROW(TTableau(0, 8), EErrTbl);
}

// Insert returns the index where the record lands: a position beyond Count is clamped to Count, so
// Insert(5) on three records lands at 3, while Insert(0) shifts every record up by one.
TEST(TTableau, Insertion)
{
    TTableau t(sizeof(int), 8);
    for (int v : {0, 1, 2})
        t.Add(&v);
    int v = 50;
    EXPECT_EQ(t.Insert(5, &v), 3);
    EXPECT_EQ(*static_cast<int *>(t.GetPtr(3)), 50);
    v = 40;
    EXPECT_EQ(t.Insert(0, &v), 0);
    const int attendu[] = {40, 0, 1, 2, 50};
    ASSERT_EQ(t.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(*static_cast<int *>(t.GetPtr(i)), attendu[i]);
}

// Increments of zero or below must still let the table grow, with Count never above Capacite;
// after 20 adds and one insert at 0, the last value, 19, sits at index 20.
TEST(TTableau, IncrementInferieurAUnCroitSansDeborder)
{
    for (const int increment : {0, -5}) {
        SCOPED_TRACE(increment);
        TTableau t(sizeof(int), increment);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(t.Add(&i), i);
            EXPECT_LE(t.Count(), t.Capacite());
        }
        int v = -1;
        EXPECT_EQ(t.Insert(0, &v), 0);
        EXPECT_EQ(t.Count(), 21);
        EXPECT_EQ(*static_cast<int *>(t.GetPtr(20)), 19);
    }
}

TEST(TTableau, FicheVenantDuTableauLuiMeme)
{
    // Adding a record of the table while the table grows must copy it before
    // the old storage is released.
    TTableau t(172, 1);
    t.Add(fiche(7).octets.data());
    // With increment 1 each Add reallocates, and the source GetPtr(0) points into the very storage
    // being replaced.
    for (int i = 0; i < 5; ++i)
        t.Add(t.GetPtr(0));
    // The source is the last record while Insert both grows the table and shifts every record up.
    t.Insert(0, t.GetPtr(t.High()));
    // Writing a record onto itself must leave it unchanged.
    t.SetVal(1, t.GetPtr(1));
    ASSERT_EQ(t.Count(), 7);
    for (int i = 0; i < t.Count(); ++i)
        EXPECT_TRUE(egale(t.GetPtr(i), fiche(7)));

    // Copying a table into itself keeps its seven records.
    t.CopieDepuis(t);
    EXPECT_EQ(t.Count(), 7);
    // The source points into the table's own storage: the content becomes the three records read
    // from index 2 on, all equal to fiche(7).
    t.CopyData(t.GetPtr(2), 3);
    EXPECT_EQ(t.Count(), 3);
    EXPECT_TRUE(egale(t.GetPtr(2), fiche(7)));
}

// Shrinking with SetLength keeps the room and the bytes past the new length, so lengthening back
// to 5 shows 0..4 again; growing past the room allocates exactly 12, and slot 11, beyond the old
// room, reads 0.
TEST(TTableau, LongueurEtInitialisation)
{
    TTableau t(sizeof(int), 8);
    for (int i = 0; i < 5; ++i)
        t.Add(&i);
    t.SetLength(2);
    EXPECT_EQ(t.Count(), 2);
    EXPECT_EQ(t.Capacite(), 8);
    t.SetLength(5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(*static_cast<int *>(t.GetPtr(i)), i);
    t.SetLength(12);
    EXPECT_EQ(t.Capacite(), 12);
    EXPECT_EQ(*static_cast<int *>(t.GetPtr(4)), 4);
    EXPECT_EQ(*static_cast<int *>(t.GetPtr(11)), 0);

    // InitData sets both count and room to exactly n zeroed records, so InitData(0) leaves no room
    // at all.
    t.InitData(3);
    EXPECT_EQ(t.Count(), 3);
    EXPECT_EQ(t.Capacite(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(*static_cast<int *>(t.GetPtr(i)), 0);
    t.InitData(0);
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.Capacite(), 0);

    const int source[] = {7, 8, 9};
    t.CopyData(source, 3);
    EXPECT_EQ(t.Count(), 3);
    EXPECT_EQ(*static_cast<int *>(t.GetPtr(2)), 9);
    // CopyData sizes the room to the three records but keeps the constructor's increment, so the
    // next Add grows the room from 3 to 3 + 8 = 11.
    EXPECT_EQ(t.Increment(), 8);
    t.Add(source); // grows by the kept increment
    EXPECT_EQ(t.Capacite(), 11);
    // Clear brings both count and room to 0.
    t.Clear();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.Capacite(), 0);
}

// Duplicata returns an owning pointer to a new table with the same records, room and increment; a
// write to the copy leaves the original's record 0 at 0, so no storage is shared.
TEST(TTableau, DuplicataIndependant)
{
    TTableau t(sizeof(int), 4);
    for (int i = 0; i < 6; ++i)
        t.Add(&i);
    const auto copie = t.Duplicata();
    EXPECT_EQ(copie->Count(), 6);
    EXPECT_EQ(copie->Capacite(), t.Capacite());
    EXPECT_EQ(copie->Increment(), 4);
    const int v = 100;
    copie->SetVal(0, &v);
    EXPECT_EQ(*static_cast<int *>(t.GetPtr(0)), 0);
    EXPECT_EQ(*static_cast<int *>(copie->GetPtr(0)), 100);
    EXPECT_EQ(*static_cast<int *>(copie->GetPtr(5)), 5);
}

// The list routines return new lists: IndexOfPtr gives the first match (b at 1, not 2) or -1,
// DeletePtr ignores an index outside the list, RemovePtr drops only the first occurrence, and
// AddPtr with true skips a value already present.
TEST(ArrayOfPointer, RoutinesDeListe)
{
    const std::uintptr_t a = 0x1A, b = 0xFF00;
    const ArrayOfPointer ab = {a, b, b};
    EXPECT_EQ(IndexOfPtr(b, ab), 1);
    EXPECT_EQ(IndexOfPtr(std::uintptr_t(5), ab), -1);
    EXPECT_EQ(DeletePtr(-1, ab), ab);
    EXPECT_EQ(DeletePtr(3, ab), ab);
    EXPECT_EQ(DeletePtr(0, ArrayOfPointer{a}), ArrayOfPointer{});
    EXPECT_EQ(RemovePtr(b, ab), (ArrayOfPointer{a, b}));
    EXPECT_EQ(RemovePtr(std::uintptr_t(5), ab), ab);
    EXPECT_EQ(AddPtr(a, ArrayOfPointer{a}, true), ArrayOfPointer{a});
    EXPECT_EQ(AddPtr(a, ArrayOfPointer{a}, false), (ArrayOfPointer{a, a}));

    // Object addresses go in through the pointer forms.
    int x = 0, y = 0;
    // The pointer overloads store the address as the integer ValeurPtr gives, and adding x a
    // second time with true keeps a single entry, so the list holds 2 entries.
    ArrayOfPointer objets = AddPtr(&x, {}, true);
    objets = AddPtr(&y, objets, true);
    objets = AddPtr(&x, objets, true);
    EXPECT_EQ(objets.size(), 2u);
    EXPECT_EQ(IndexOfPtr(&y, objets), 1);
    EXPECT_EQ(RemovePtr(&x, objets), ArrayOfPointer{ValeurPtr(&y)});
}

// PtrArrayToStr writes each value as upper-case hex without leading zeros, separated by single
// spaces, and with its flag true leaves out the zero values.
TEST(ArrayOfPointer, FormeTexte)
{
    struct Cas
    {
        ArrayOfPointer ap;
        bool sauter;
        const char *texte;
    };
    // The all-ones value shows the widest uintptr_t is written in full.
    const Cas ecrits[] = {
        {{}, false, ""},
        {{0}, false, "0"},
        {{0}, true, ""},
        {{0x1A, 0xFF00}, false, "1A FF00"},
        {{0, 0x1A, 0, 0xFF00, 0}, true, "1A FF00"},
        {{std::uintptr_t(0xFFFFFFFFFFFFFFFFull)}, false, "FFFFFFFFFFFFFFFF"},
    };
    for (const auto &c : ecrits) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(PtrArrayToStr(c.ap, c.sauter), QString::fromLatin1(c.texte));
    }

    // Reading splits on every single space, so a double or trailing space leaves an empty field
    // that reads as 0 unless the flag skips it; lower case reads as hex, and a non-hex field such
    // as zz also gives 0.
    const Cas lus[] = {
        {{0x1A, 0, 0xFF00}, false, "1A  FF00"},
        {{0x1A, 0xFF00}, true, "1A  FF00"},
        {{}, false, ""},
        {{0}, false, "zz"},
        {{0x1A, 0}, false, "1a "},
        {{0xFFFFFFFFFFFFFFFFull, 0x10}, false, "FFFFFFFFFFFFFFFF 10"},
    };
    for (const auto &c : lus) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(StrToPtrArray(QString::fromLatin1(c.texte), c.sauter), c.ap);
    }

    // With the flag false the zero value is written too, so the round trip gives back all three
    // values.
    const ArrayOfPointer aller = {0x7FFF12345678, 0, 1};
    EXPECT_EQ(StrToPtrArray(PtrArrayToStr(aller, false), false), aller);
}
