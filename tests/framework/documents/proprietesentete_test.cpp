/*
 * Tests the rules for a file header's properties, kept as "name=value" lines alongside one comment
 * entry. Names are refused when they could not be read back as typed. The list offered for editing
 * leaves out the comment. Written properties are saved with TFileHeader and loaded again to show
 * that names, values and the comment's line breaks survive.
 */
#include "framework/documents/proprietesentete.h"

#include "common/dossiertemp.h"
#include "framework/impression.h"

#include "utility/fileheader.h"

#include <gtest/gtest.h>

namespace {
QString S(const char *t)
{
    return QString::fromUtf8(t);
}
} // namespace

TEST(RefusNomPropriete, LesNomsQuiNeReviendraientPasTelsQuels)
{
    const struct
    {
        const char *nom;
        bool reserve;
        const char *refus; // empty: accepted
    } cas[] = {
        {"auteur", true, ""},
        {"date de mise à jour", true, ""},
        {"a=b", true, "un nom de propriété ne peut pas contenir le signe « = »"},
        {"=", false, "un nom de propriété ne peut pas contenir le signe « = »"},
        {"a\r\nb", true, "un nom de propriété ne peut pas contenir de saut de ligne"},
        {"a\nb", true, "un nom de propriété ne peut pas contenir de saut de ligne"},
        {"a\rb", true, "un nom de propriété ne peut pas contenir de saut de ligne"},
        {"comments", true, "le nom « comments » est réservé au commentaire du fichier"},
        {"Comments", true, "le nom « Comments » est réservé au commentaire du fichier"},
        {"comments", false, ""}, // an internal name may be called so
        {"", true, "le nom de la propriété est vide"},
        {"  ", true, "le nom de la propriété est vide"},
        {"coût €", true, ""},
        {"Ω", true, "un nom de propriété ne peut pas contenir « Ω » : le fichier ne peut pas l'enregistrer"},
    };
    // An empty refusal means the name is accepted. "comments" in any case is refused only when
    // reserve is true. "€" passes while "Ω" is refused, so the file's character set holds the
    // first and not the second.
    for (const auto &c : cas)
        EXPECT_EQ(RefusNomPropriete(S(c.nom), c.reserve), S(c.refus)) << c.nom;
}

TEST(LignesProprietes, SansLeCommentaire)
{
    TFileHeader fh;
    fh.SetStrings({S("auteur=X"),
                   S("comments=a\x07"
                     "b"),
                   S("projet=Y"), S("COMMENTS=bis")});
    // Both "comments" and "COMMENTS" are dropped, so the comment's name is matched without regard
    // to case. ContientNom also ignores case but needs the whole name.
    EXPECT_EQ(LignesProprietes(fh), QStringList({S("auteur=X"), S("projet=Y")}));
    EXPECT_TRUE(ContientNom(LignesProprietes(fh), S("AUTEUR")));
    EXPECT_FALSE(ContientNom(LignesProprietes(fh), S("auteu")));
    // Only the first "=" splits name from value; a line without one is all name, with a null
    // value.
    EXPECT_EQ(NomDeLigne(S("a=b=c")), S("a"));
    EXPECT_EQ(ValeurDeLigne(S("a=b=c")), S("b=c"));
    EXPECT_EQ(NomDeLigne(S("seul")), S("seul"));
    EXPECT_EQ(ValeurDeLigne(S("seul")), QString());
}

TEST(CaracteresNonEnregistrables, ValeursEtCommentaire)
{
    EXPECT_EQ(CaracteresNonEnregistrables({S("a=prix 3 €")}, S("déjà vu")), QString());
    // Each character that cannot be saved is collected once, in the order met, from the values and
    // then the comment: "Ω" in two values counts once, giving "ΩΣ→".
    EXPECT_EQ(CaracteresNonEnregistrables({S("a=Ω"), S("b=ΩΣ")}, S("→")), S("ΩΣ→"));
}

using ProprietesEnregistrees = DossierTemp;

// Properties written back, saved, and read again from the file: each comes
// back with its name and its value, the comment last with its line breaks.
TEST_F(ProprietesEnregistrees, ReluesDepuisLeFichier)
{
    TFileHeader fh;
    fh.SetStrings({S("auteur=X"), S("comments=ancien"), S("projet=Y")});
    // The new lines replace the old in the given order. A value may hold "=" or be empty. The
    // comment goes last, each CR LF stored as \x07.
    EcrireProprietes(fh, {S("auteur=Martin"), S("projet=Y"), S("formule=a=b+c"), S("lieu=")},
                     S("première ligne\r\nseconde"));
    EXPECT_EQ(fh.Strings(), QStringList({S("auteur=Martin"), S("projet=Y"), S("formule=a=b+c"), S("lieu="),
                                         S("comments=première ligne\x07seconde")}));
    fh.SaveToFile(chemin(S("cloche.TLM")), nullptr);

    TFileHeader relu;
    ASSERT_TRUE(relu.LoadFromFile(chemin(S("cloche.TLM")), nullptr));
    EXPECT_EQ(relu.Strings(), fh.Strings());
    EXPECT_EQ(relu.GetValeur(S("formule")), S("a=b+c"));
    // GetValeur finds the comment whatever the case of its name and turns each \x07 back into CR
    // LF.
    EXPECT_EQ(relu.GetValeur(S("Comments")), S("première ligne\r\nseconde"));

    // An empty comment still leaves its entry, at the end.
    EcrireProprietes(relu, LignesProprietes(relu), QString());
    EXPECT_EQ(relu.Strings().last(), S("comments="));
}
