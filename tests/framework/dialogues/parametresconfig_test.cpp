/*
 * Tests the routines that read and write the one-line descriptions of configuration parameters.
 * Such a line holds a type character, a label and an optional extension and file filter, joined by
 * SepConfig. A text of such lines gives one entry per line. The other routines tested work on
 * values: reading and replacing fields of a separator-joined value string, choosing the edit type,
 * the displayed text, integer input, colour numbers and the conversion of filters into Qt's
 * format. All the tests are table-driven and call pure functions, so no dialog is opened.
 */
#include "framework/dialogues/parametresconfig.h"

#include "framework/impression.h"

#include <gtest/gtest.h>

namespace {
// Decodes as UTF-8 so that the accented literals of the tables compare equal to what the routines
// return.
QString S(const char *t)
{
    return QString::fromUtf8(t);
}
} // namespace

TEST(LireLigneParamConfig, ChampsDeLaLigne)
{
    const struct
    {
        const char *ligne;
        char16_t type;
        const char *libelle, *extension, *filtre;
    } cas[] = {
        {"1\x01"
         "dossier par défaut",
         u'1', "dossier par défaut", "", ""},
        {"\x01Généralités", u'0', "Généralités", "", ""}, // an empty type is a heading
        {" 4 \x01nombre de copies", u'4', "nombre de copies", "", ""},
        {"2\x01modèle\x01htm\x01Pages|*.htm", u'2', "modèle", "htm", "Pages|*.htm"},
        {"", u'0', "", "", ""},
        {"9\x01inconnu", u'9', "inconnu", "", ""},
    };
    for (const auto &c : cas) {
        const ParamConfig p = LireLigneParamConfig(S(c.ligne));
        EXPECT_EQ(p.type, QChar(c.type)) << c.ligne;
        EXPECT_EQ(p.libelle, S(c.libelle));
        EXPECT_EQ(p.extension, S(c.extension));
        EXPECT_EQ(p.filtre, S(c.filtre));
    }
}

TEST(LigneParamConfig, SeRelitALIdentique)
{
    const ParamConfig p = LireLigneParamConfig(
        LigneParamConfig(TypeConfig::Fichier, S("modèle de sortie"), S("htm"), S("Pages HTML|*.htm;*.html")));
    EXPECT_EQ(p.type, TypeConfig::Fichier);
    EXPECT_EQ(p.libelle, S("modèle de sortie"));
    EXPECT_EQ(p.extension, S("htm"));
    EXPECT_EQ(p.filtre, S("Pages HTML|*.htm;*.html"));
    // With no extension or filter, the line stops after the label and has no trailing separators.
    EXPECT_EQ(LigneParamConfig(TypeConfig::Dossier, S("dossier")), QString(S("1")) + SepConfig + S("dossier"));
}

TEST(LireDescriptionConfig, UneLigneParParametre)
{
    // Lines are split on CRLF, and the final CRLF adds no fourth entry. An empty text gives an
    // empty list.
    const QList<ParamConfig> params = LireDescriptionConfig(S("0\x01titre\r\n1\x01"
                                                              "dossier\r\n3\x01oui\r\n"));
    ASSERT_EQ(params.size(), 3);
    EXPECT_EQ(params[0].type, TypeConfig::Titre);
    EXPECT_EQ(params[1].type, TypeConfig::Dossier);
    EXPECT_EQ(params[2].libelle, S("oui"));
    EXPECT_TRUE(LireDescriptionConfig(QString()).isEmpty());
}

TEST(ValeursConfig, ChampsManquantsEtRemplissage)
{
    const QString valeurs = QString(S("a")) + SepConfig + S("b");
    EXPECT_EQ(ValeurConfig(valeurs, 0), S("a"));
    EXPECT_EQ(ValeurConfig(valeurs, 1), S("b"));
    // An index past the last field reads as an empty string instead of failing.
    EXPECT_EQ(ValeurConfig(valeurs, 5), QString());
    EXPECT_EQ(ValeurConfig(QString(), 0), QString());

    const struct
    {
        QString valeurs;
        int i;
        const char *valeur;
        QString attendu;
    } cas[] = {
        {valeurs, 1, "x", QString(S("a")) + SepConfig + S("x")},
        {S("a"), 3, "x", QString(S("a")) + SepConfig + SepConfig + SepConfig + S("x")}, // padded
        {QString(), 0, "x", S("x")},
        // The separator inside a value would shift the values after it.
        {valeurs, 0, "p\x01q", S("pq") + SepConfig + S("b")},
    };
    for (const auto &c : cas)
        EXPECT_EQ(RemplacerValeurConfig(c.valeurs, c.i, S(c.valeur)), c.attendu) << c.valeur;
}

TEST(TypeEdition, ModifierEditeEnTexteRechercherOuvreLeDialogueDuType)
{
    const struct
    {
        char16_t type;
        bool recherche;
        char16_t edition;
    } cas[] = {
        {u'1', false, u'5'}, {u'1', true, u'1'},  {u'2', false, u'5'}, {u'2', true, u'2'},
        {u'6', false, u'5'}, {u'6', true, u'6'},  {u'8', false, u'5'}, {u'8', true, u'8'},
        {u'3', false, u'3'}, {u'4', false, u'4'}, {u'7', false, u'7'}, {u'0', true, u'0'},
    };
    for (const auto &c : cas) {
        EXPECT_EQ(TypeEdition(QChar(c.type), c.recherche), QChar(c.edition)) << char(c.type) << c.recherche;
        EXPECT_EQ(TypeAvecRecherche(QChar(c.type)),
                  c.type == u'1' || c.type == u'2' || c.type == u'6' || c.type == u'8');
    }
}

TEST(TexteValeurAffiche, RienPourUnTitreNiPourUneCouleur)
{
    // Every other type shows its stored value unchanged, while Titre and Couleur show nothing.
    EXPECT_EQ(TexteValeurAffiche(TypeConfig::OuiNon, S("T")), S("T"));
    EXPECT_EQ(TexteValeurAffiche(TypeConfig::Dossier, S("/home")), S("/home"));
    EXPECT_EQ(TexteValeurAffiche(TypeConfig::Titre, S("x")), QString());
    EXPECT_EQ(TexteValeurAffiche(TypeConfig::Couleur, S("255")), QString());
}

TEST(LireSaisieEntier, EntierSeulEntreBlancs)
{
    const struct
    {
        const char *saisie;
        bool lu;
        const char *valeur;
    } cas[] = {
        {" 12 ", true, "12"}, {"-7", true, "-7"}, {"$1F", true, "$1F"},      {"12 cm", false, ""},
        {"", false, ""},      {"1.5", false, ""}, {"3000000000", false, ""}, {"2147483647", true, "2147483647"},
    };
    for (const auto &c : cas) {
        QString v = S("ancienne");
        EXPECT_EQ(LireSaisieEntier(S(c.saisie), v), c.lu) << c.saisie;
        EXPECT_EQ(v, c.lu ? S(c.valeur) : S("ancienne")) << c.saisie;
    }
}

TEST(CouleurDeValeur, RougeDansLOctetBas)
{
    const struct
    {
        const char *valeur;
        QColor couleur;
    } cas[] = {
        {"255", QColor(255, 0, 0)},     {"65280", QColor(0, 255, 0)}, {"16711680", QColor(0, 0, 255)},
        {" 197121 ", QColor(1, 2, 3)},  {"rouge", QColor(0, 0, 0)},   {"", QColor(0, 0, 0)},
        {"-16777201", QColor(0, 0, 0)}, // a system colour: not a colour number
        {"16777216", QColor(0, 0, 0)},
    };
    for (const auto &c : cas)
        EXPECT_EQ(CouleurDeValeur(S(c.valeur)), c.couleur) << c.valeur;
    EXPECT_EQ(ValeurDeCouleur(QColor(1, 2, 3)), S("197121"));
    // The same formula the other way round: 128×256 + 255×65536 = 16744448.
    EXPECT_EQ(ValeurDeCouleur(QColor(0, 128, 255)), S("16744448"));
    EXPECT_EQ(CouleurDeValeur(ValeurDeCouleur(QColor(12, 34, 56))), QColor(12, 34, 56));
}

TEST(FiltreQt, PairesDescriptionMasque)
{
    const struct
    {
        const char *filtre, *qt;
    } cas[] = {
        {"Pages HTML|*.htm;*.html|Tous les fichiers|*.*", "Pages HTML (*.htm *.html);;Tous les fichiers (*.*)"},
        {"Texte (*.txt)|*.txt", "Texte (*.txt)"}, // the masks already shown
        {"Calculs|*.TLM; *.SVG", "Calculs (*.TLM *.SVG)"},
        {"|*.tlm", "(*.tlm)"},
        {"", ""},
        {"Seul", ""}, // a description without mask
        {"Vide||Tous|*", "Tous (*)"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(FiltreQt(S(c.filtre)), S(c.qt)) << c.filtre;
}
