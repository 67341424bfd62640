// A document damaged in its body (a tag lost or replaced, notes typed
// among the blocks, lines turned to LF alone) is opened, edited and saved:
// every line it held is in what the save writes, or in the file kept
// beside it, as often as the file held it; the damage is told, and a
// second save writes the same bytes as the first.
#include "bell/clocheexemple.h"
#include "bell/donneesappli.h"
#include "bell/profilsdefaut.h"
#include "common/dossiertemp.h"
#include "common/lignesgardees.h"
#include "common/relecture.h"
#include "framework/documents/fichpb.h"
#include "framework/documents/filetdocument.h"
#include "utility/ansi.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/textes.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

namespace {

using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

TDonneesAppli &cloche(TCalcul &c)
{
    return static_cast<DonneesCloche &>(c.DAP()).Donnees();
}

const QByteArray TAG_A = "< d\xE9limstr A >\r\n";
const QByteArray TAG_B = "< d\xE9limstr B >\r\n";

// How many characters must be changed, added or removed to make ligne a
// block tag of one letter, "< délimstr X >" (X any capital letter).
qsizetype ecartABalise(QStringView ligne)
{
    const QString modele = QStringLiteral("< délimstr X >");
    const qsizetype lettre = modele.indexOf(u'X');
    std::vector<qsizetype> avant(static_cast<size_t>(modele.size()) + 1), courante(avant.size());
    std::iota(avant.begin(), avant.end(), qsizetype(0));
    for (qsizetype i = 1; i <= ligne.size(); ++i) {
        courante[0] = i;
        for (qsizetype j = 1; j <= modele.size(); ++j) {
            const QChar c = ligne[i - 1];
            const bool egal = j - 1 == lettre ? c >= u'A' && c <= u'Z' : c == modele[j - 1];
            courante[j] = std::min({avant[j] + 1, courante[j - 1] + 1, avant[j - 1] + (egal ? 0 : 1)});
        }
        std::swap(avant, courante);
    }
    return avant.back();
}

// A line the writer makes anew whatever the file held: a block tag, or a
// line two characters at most away from one (its accent lost, a letter
// changed or typed in), which the reading takes as a damaged tag. Text
// before its "<" or after its ">" is no damage of a tag.
bool estBalise(QStringView ligne)
{
    const qsizetype ouvre = ligne.indexOf(u'<');
    const qsizetype ferme = ligne.lastIndexOf(u'>');
    return std::abs(ligne.size() - 14) <= 2 && ecartABalise(ligne) <= 2 && ouvre <= 0 &&
           (ferme < 0 || ferme == ligne.size() - 1);
}

// The lines that hold something, each as often as it stands: neither
// blank nor a tag. A line ends at CR LF, at a LF or a CR alone; the text
// beside a tag on its line stands apart from it (a value's last line before
// its closing tag, text glued after a tag, the blanks next to the tag
// aside). A last line that begins a tag is a closing tag the file was cut
// in.
QStringList lignesPleines(const QByteArray &lignesAnsi)
{
    static const QRegularExpression balise(QStringLiteral("< d\\x{e9}limstr _*[A-Z] >"));
    QStringList r;
    const QStringList lignes = LignesDuTexte(AnsiVersTexte(lignesAnsi));
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (i + 1 == lignes.size() && QStringLiteral("< délimstr ").startsWith(Trim(lignes[i])))
            continue;
        const QStringList morceaux = lignes[i].split(balise);
        for (qsizetype k = 0; k < morceaux.size(); ++k) {
            const QString morceau = k == 0 ? morceaux[k] : TrimLeft(morceaux[k]);
            if (!Trim(morceau).isEmpty() && !estBalise(morceau))
                r << morceau;
        }
    }
    return r;
}

// Those of a file's body (after its header), the version line where it
// stands (the body's first line) aside.
QStringList lignesDuCorps(const QByteArray &fichier)
{
    const qsizetype corps = fichier.indexOf("\r\n\r\n") + 4;
    return lignesPleines(fichier.mid(fichier.indexOf('\n', corps) + 1));
}

// The lines of the damaged file's body that neither the saved file nor a
// file kept beside it holds as many times as the damaged file did.
// With jougModifie, a line of six inputs counts as held where the saved
// file holds it with its yoke (its second value) one kilogram heavier, as
// the edit made it.
// Lines of numbers compare by their values, as the safety net compares them
// ("90" and "90.00", a number cut short and the one an edit writes).
QStringList lignesPerdues(const QByteArray &abime, const QByteArray &enregistre, const QList<QByteArray> &conserves,
                          bool jougModifie = false)
{
    const auto cles = [](const QByteArray &fichier) {
        QStringList r;
        for (const QString &l : lignesDuCorps(fichier))
            r << TFiletDocument::Cle(l);
        return r;
    };
    LignesTenues tenues;
    tenues.Ajouter(cles(enregistre));
    for (const QByteArray &c : conserves)
        tenues.Ajouter(cles(c));
    QStringList perdues;
    const auto modifiee = [](const QString &l) {
        const QStringList mots = l.split(u' ');
        bool ok = false;
        const double joug = mots.size() == 6 ? mots[1].toDouble(&ok) : 0;
        return ok ? TFiletDocument::Cle(AvecJoug(l, joug + 1)) : QString();
    };
    for (const QString &l : lignesDuCorps(abime))
        if (!tenues.Prendre(TFiletDocument::Cle(l)) &&
            !(jougModifie && !modifiee(l).isEmpty() && tenues.Prendre(modifiee(l))))
            perdues << l;
    return perdues;
}

// The bells of the document: each of its own (index, date, mark, yoke,
// size, series, a comment in each profile), so that no line of one
// calculation stands for a line of another.
struct ClocheDuCorps
{
    const char *nom, *indice, *date, *repere;
    double joug, zJoug, battant;
    float diametre, hauteur;
    int serie;
};
const ClocheDuCorps ClochesDuCorps[] = {
    {"<Bourdon>", "C", "02/03/2025", "bourdon", 1200, 1.35, 95, 1.6f, 1.3f, 2},
    {"Cloche 2", "B", "13/12/2026", "Cloche 2", 150, 1.05, 40, 1.0f, 0.8f, 4},
    {"Cloche 3", "A", "07/11/2026", "petite", 35, 0.62, 9, 0.55f, 0.45f, 7},
};

class CorpsAbime : public DossierTemp
{
protected:
    void SetUp() override
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
        TFichPb doc;
        doc.FH.SetValeur("comments", "cloches du beffroi");
        doc.MemoFich = "<à compléter>\r\nbeffroi nord";
        for (const ClocheDuCorps &k : ClochesDuCorps) {
            auto c = std::make_unique<TCalcul>();
            c->nomtab = QString::fromUtf8(k.nom);
            auto &da = cloche(*c);
            da.Data = ClocheExemple();
            da.Data.MasseJoug = k.joug;
            da.Data.ZJoug = k.zJoug;
            da.Data.MasseBattant = k.battant;
            const QString releve = QStringLiteral("; relevé de ") + c->nomtab + CRLF;
            da.Data.GeomExtTxt = releve + ProfilExtDefaut(k.diametre, k.hauteur);
            da.Data.GeomIntTxt = releve + ProfilIntDefaut(k.diametre, k.hauteur, k.serie);
            da.Repere = QString::fromUtf8(k.repere);
            da.Indice = QString::fromUtf8(k.indice);
            da.DateIndice = QString::fromUtf8(k.date);
            da.CalCRC();
            da.ClearModified();
            doc.AddCalcul(std::move(c));
        }
        ASSERT_TRUE(doc.Ecrire(chemin("sain.TLM")));
        sain = lire("sain.TLM");
        for (const ClocheDuCorps &k : ClochesDuCorps)
            ouvertures << sain.indexOf(TAG_B + k.nom + "\r\n");
        ASSERT_TRUE(ouvertures[0] > 0 && ouvertures[1] > ouvertures[0] && ouvertures[2] > ouvertures[1]);
        memo = sain.indexOf(TAG_A + "<");
        ASSERT_GT(memo, 0);
        // No line of a calculation stands in another.
        QSet<QString> vues;
        for (int i = 0; i < 3; ++i) {
            const QStringList lignes = lignesPleines(blocCalcul(i));
            const QSet<QString> propres(lignes.begin(), lignes.end());
            ASSERT_FALSE(vues.intersects(propres)) << blocCalcul(i).toStdString();
            vues.unite(propres);
        }
    }
    void TearDown() override { EnregistrerFabriqueDonnees(nullptr); }

    // The bytes of the sound file from..to the start of calculation i (3: the end).
    qsizetype debutCalcul(int i) const { return i < 3 ? ouvertures[i] : sain.size(); }
    QByteArray blocCalcul(int i) const { return sain.mid(debutCalcul(i), debutCalcul(i + 1) - debutCalcul(i)); }
    // The sound file with calculation i's block replaced.
    QByteArray avecBloc(int i, const QByteArray &bloc) const
    {
        return QByteArray(sain).replace(debutCalcul(i), debutCalcul(i + 1) - debutCalcul(i), bloc);
    }

    // The files a save kept beside the document, taken away: the next save
    // keeps its own.
    QList<QByteArray> prendreConserves() { return relecture::prendreConserves(dossier.path()); }

    // Damaged documents made at random (see below), each opened, edited
    // when modifier says so, saved, opened again and saved again: the
    // saves read back as they are written (relecture.h).
    void essaisAuHasard(bool modifier)
    {
        const qsizetype debutCorps = sain.indexOf("\r\n\r\n") + 4;
        const QByteArray tete = sain.left(debutCorps);
        std::mt19937 alea(static_cast<unsigned>(::testing::GTEST_FLAG(random_seed)) + 20261214u + (modifier ? 1u : 0u));
        const auto entier = [&](qsizetype n) { return static_cast<qsizetype>(alea() % static_cast<unsigned>(n)); };
        const QByteArray finsAbimees[] = {"\r", "\n", "\n\r", "\r\r\n"};
        int perdues = 0;
        for (int essai = 0; essai < 300; ++essai) {
            QList<QByteArray> lignes = sain.mid(debutCorps).split('\n');
            lignes.removeLast(); // after the last line end
            bool coupe = false;
            for (int m = 1 + static_cast<int>(entier(3)); m > 0; --m) {
                const qsizetype i = 1 + entier(lignes.size() - 1); // the version line stays
                switch (entier(11)) {
                case 10:
                    // Text typed at either end of a line, a tag's among them.
                    if (alea() % 2 == 0)
                        lignes[i].insert(0, "12");
                    else
                        lignes[i].insert(lignes[i].endsWith('\r') ? lignes[i].size() - 1 : lignes[i].size(), "vu");
                    break;
                case 5:
                    lignes[i].replace("\xE9", "e");
                    break;
                case 6:
                    if (!lignes[i].isEmpty())
                        lignes[i][entier(lignes[i].size())] = ',';
                    break;
                case 0:
                    lignes.removeAt(i);
                    break;
                case 1:
                    lignes[i] = "note : joug remplac\xE9 en 2019\r";
                    break;
                case 2:
                    lignes.insert(i, lignes[i]);
                    break;
                case 3:
                    lignes.insert(i, "Notes du 12/12\r");
                    break;
                case 7:
                    lignes[i].insert(entier(lignes[i].size() + 1), finsAbimees[entier(4)]);
                    break;
                case 8:
                    for (qsizetype k = i; k < lignes.size(); ++k)
                        if (lignes[k].startsWith("< d\xE9limstr ") && lignes[k].endsWith('\r')) {
                            lignes[k].insert(lignes[k].size() - 1, ' ');
                            break;
                        }
                    break;
                case 9:
                    coupe = true;
                    break;
                default:
                    for (qsizetype k = i; k < std::min(i + 30, lignes.size()); ++k)
                        if (lignes[k].endsWith('\r'))
                            lignes[k].chop(1);
                }
            }
            QByteArray octets = tete + lignes.join('\n') + "\n";
            // Cut short anywhere after the version line.
            if (coupe) {
                const qsizetype apresVersion = octets.indexOf('\n', debutCorps) + 1;
                octets.truncate(apresVersion + entier(octets.size() - apresVersion));
            }
            SCOPED_TRACE(octets.toStdString());
            const Relecture r =
                FaireRelecture(dossier.path(), octets, modifier ? Modification::TousLesCalculs : Modification::Aucune);
            for (const QString &d : r.defauts)
                ADD_FAILURE() << d.toStdString() << "\n" << r.ouverture.join("\n").toStdString();
            for (const QByteArray &conserve : r.conserves)
                EXPECT_EQ(conserve, octets);
            // A file kept was announced at the opening and named by the save.
            if (!r.conserves.isEmpty()) {
                EXPECT_TRUE(r.annonce.contains(QStringLiteral("r.original.TLM")));
                EXPECT_TRUE(r.dit.contains(chemin("r.original.TLM"))) << r.dit.toStdString();
            }
            for (const QString &ligne : lignesPerdues(octets, r.premier, r.conserves, modifier)) {
                ++perdues;
                ADD_FAILURE() << "perdue : " << ligne.toStdString() << "\n" << r.ouverture.join("\n").toStdString();
            }
            if (perdues > 5)
                break;
        }
    }

    QByteArray sain;
    QList<qsizetype> ouvertures;
    qsizetype memo = -1;
};

} // namespace

TEST_F(CorpsAbime, AucuneLigneNEstPerdueEtUnSecondEnregistrementNeChangeRien)
{
    const QByteArray note = "note : joug remplac\xE9 en 2019\r\n";
    const QByteArray finCalcul2 = blocCalcul(1).chopped(TAG_B.size());
    const QByteArray finCalcul3 = blocCalcul(2).chopped(TAG_B.size());
    const auto enLF = [](QByteArray o) { return o.replace("\r\n", "\n"); };
    // The text of calculation i's block after its opening tag's line.
    const auto apresOuverture = [&](int i) { return blocCalcul(i).mid(TAG_B.size()); };
    const qsizetype finMemo = sain.indexOf(TAG_A, memo + TAG_A.size()) + TAG_A.size() - 2;
    const struct
    {
        const char *nom;
        QByteArray octets;
        QString avertissement; // a part of what the first reading says
        QStringList noms;      // the tabs read
        bool averti2;          // the saved file still reads with a warning
    } cas[] = {
        {"une note dans un bloc après le profil intérieur",
         avecBloc(1, finCalcul2 + note + TAG_B),
         "texte qui n'appartient à aucun calcul",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"la dernière balise de fin remplacée par une note",
         avecBloc(2, finCalcul3 + note),
         "semble tronqué",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"la balise du mémo perdue",
         QByteArray(sain).remove(memo, TAG_A.size()),
         "le mémo du document ne commence pas par une balise de bloc",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"la balise d'un calcul perdue, son nom entre chevrons",
         avecBloc(0, blocCalcul(0).mid(TAG_B.size())),
         "le calcul n° 1 ne commence pas par une balise de bloc",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"la balise d'un calcul perdue, son repère égal à son nom",
         avecBloc(1, blocCalcul(1).mid(TAG_B.size())),
         "le calcul n° 2 ne commence pas par une balise de bloc",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"une ligne de notes après le dernier bloc",
         sain + "Notes du 12/12\r\n",
         "« Notes du 12/12 »",
         {"<Bourdon>", "Cloche 2", "Cloche 3", "Notes du 12/12"},
         true},
        {"une virgule dans un bloc sans fin",
         avecBloc(2, QByteArray(finCalcul3).replace("8600.00", "8600,00")),
         "la masse volumique de l'alliage « 8600,00 » n'est pas un nombre",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"la balise d'un profil perdue dans un bloc sans fin",
         avecBloc(2, QByteArray(finCalcul3).replace("90.00\r\n" + TAG_A, "90.00\r\n")),
         "le profil extérieur ne commence pas par sa balise",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"un calcul aux fins de ligne LF au milieu",
         avecBloc(1, enLF(blocCalcul(1))),
         "LF",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"le dernier calcul aux fins de ligne LF",
         avecBloc(2, TAG_B + enLF(blocCalcul(2).mid(TAG_B.size()))),
         "LF",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        // Text on the line of a tag, which is no damaged tag: read, or kept
        // at the end of the calculation's block.
        {"du texte après la balise d'ouverture d'un calcul",
         avecBloc(1, TAG_B.chopped(2) + " 12\r\n" + apresOuverture(1)),
         "le calcul n° 2 « Cloche 2 » : du texte suit la balise d'ouverture, sur la même ligne (« 12 ») ; ce texte est "
         "gardé tel quel à la fin de son bloc",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"du texte avant la balise d'ouverture d'un calcul",
         avecBloc(1, "12" + blocCalcul(1)),
         "le calcul n° 2 « Cloche 2 » : du texte précède la balise d'ouverture, sur la même ligne (« 12 »)",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"le nom d'un calcul sur la ligne de sa balise d'ouverture",
         avecBloc(1, TAG_B.chopped(2) + apresOuverture(1)),
         "le calcul n° 2 « Cloche 2 » : son nom suit la balise d'ouverture, sur la même ligne ; il est lu comme son "
         "nom",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"du texte après la balise de fin d'un calcul",
         avecBloc(1, blocCalcul(1).chopped(2) + " vu le 12/12\r\n"),
         "le calcul n° 2 « Cloche 2 » : du texte suit la balise de fin, sur la même ligne (« vu le 12/12 »)",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"du texte après la balise de fin du dernier calcul, sans fin de ligne",
         avecBloc(2, blocCalcul(2).chopped(2) + "vu"),
         "le calcul n° 3 « Cloche 3 » : du texte suit la balise de fin, sur la même ligne (« vu »)",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"du texte après la balise d'ouverture du dernier calcul, le fichier coupé dans sa dernière ligne",
         avecBloc(2, TAG_B.chopped(2) + "vu\r\n" + apresOuverture(2)).chopped(36),
         "le calcul n° 3 « Cloche 3 » : du texte suit la balise d'ouverture, sur la même ligne (« vu »)",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         true},
        {"une balise d'ouverture abîmée suivie de texte",
         avecBloc(1, "< delimstr B >1\r\n" + apresOuverture(1)),
         "le calcul n° 2 ne commence pas par une balise de bloc",
         {"<Bourdon>", "< delimstr B >1", "Cloche 3"},
         true},
        {"du texte après la balise d'ouverture du mémo",
         QByteArray(sain).insert(memo + TAG_A.size() - 2, "12"),
         "le mémo du document : du texte suit la balise d'ouverture, sur la même ligne (« 12 ») ; ce texte est lu "
         "comme "
         "la première ligne du bloc",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"du texte avant la balise d'ouverture du mémo",
         QByteArray(sain).insert(memo, "12"),
         "le mémo du document : du texte précède la balise d'ouverture, sur la même ligne (« 12 »)",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"du texte après la balise de fin du mémo",
         QByteArray(sain).insert(finMemo, "12"),
         "le mémo du document : du texte suit la balise de fin, sur la même ligne (« 12 ») ; ce texte est lu comme la "
         "dernière ligne du bloc",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"sans ligne de version, du texte après la balise d'ouverture du mémo",
         QByteArray(sain).remove(memo - 5, 5).insert(memo - 5 + TAG_A.size() - 2, "12"),
         "la ligne de version du document manque",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
        {"du texte après la balise de fin des données générales",
         QByteArray(sain).insert(finMemo + 2 + TAG_A.size() + TAG_A.size() - 2, "12"),
         "les données générales du document : du texte suit la balise de fin, sur la même ligne (« 12 »)",
         {"<Bourdon>", "Cloche 2", "Cloche 3"},
         false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("abime.TLM", c.octets);
        TFichPb lu;
        bool ok = false, modif = true;
        lu.Lire(chemin("abime.TLM"), ok, modif);
        ASSERT_TRUE(ok);
        const std::string dit = lu.Avertissements().join("\n").toStdString();
        EXPECT_TRUE(lu.Avertissements().join("\n").contains(c.avertissement)) << dit;
        QStringList noms;
        for (int i = 0; i < lu.Calculs().NbCalculs(); ++i)
            noms << lu.Calculs().Calcul(i)->nomtab.left(40);
        EXPECT_EQ(noms, c.noms) << dit;

        // Edited, saved.
        lu.FH.SetValeur("comments", "cloches du beffroi, revues");
        ASSERT_TRUE(lu.Ecrire(chemin("abime.TLM"), false, chemin("abime.bak")));
        const QByteArray premier = lire("abime.TLM");
        const QList<QByteArray> conserves = prendreConserves();
        for (const QByteArray &conserve : conserves)
            EXPECT_EQ(conserve, c.octets);
        for (const QString &ligne : lignesPerdues(c.octets, premier, conserves))
            ADD_FAILURE() << "perdue : " << ligne.toStdString() << "\n" << dit;

        // Opened again and saved: nothing more changes, and what was damaged is still told.
        TFichPb relu;
        relu.Lire(chemin("abime.TLM"), ok, modif);
        ASSERT_TRUE(ok);
        EXPECT_EQ(!relu.Avertissements().isEmpty(), c.averti2) << relu.Avertissements().join("\n").toStdString();
        ASSERT_TRUE(relu.Ecrire(chemin("second.TLM")));
        EXPECT_EQ(lire("second.TLM"), premier);
    }
}

// Lines removed, replaced by a note, doubled, typed in, text typed at
// either end of one, a comma typed in one, a tag's accent lost, lines turned
// to LF alone, a CR, a LF, a LF CR or a CR CR LF put anywhere in a line, a
// blank after a tag, anywhere in the body, or the file cut short: whatever
// the reading makes of it, no line is lost by a save, and the save reads
// back as it is written.
TEST_F(CorpsAbime, DesLignesAbimeesAuHasardNeSePerdentPas)
{
    essaisAuHasard(false);
}

// The same, every calculation edited (its yoke one kilogram heavier) before
// the save, as the user edits a damaged calculation: what was kept as it
// stood is then written from the fields, and the lines it held are in the
// file kept beside the document. Only the line of inputs changes, by its
// yoke.
TEST_F(CorpsAbime, DesLignesAbimeesAuHasardNeSePerdentPasQuandOnModifieChaqueCalcul)
{
    essaisAuHasard(true);
}

// A text kept as it stood is written back so that the next reading reads
// it as the first did: opened, saved, opened again and saved, the two
// saves write the same bytes and lose no line. A kept text's lines that
// end with LF alone are written with CR LF (read again, they would be
// taken as lines turned to LF and written otherwise); numbers written
// without their decimals stay so; a kept text that holds tags keeps the
// tag of its block.
TEST_F(CorpsAbime, UnTexteGardeSeRelitCommeIlSEstEcrit)
{
    const QByteArray nom2 = "Cloche 2\r\n";
    const QByteArray sansBalise2 = blocCalcul(1).mid(TAG_B.size());
    const QByteArray dedans2 = sansBalise2.mid(nom2.size()).chopped(TAG_B.size());
    const auto enLF = [](QByteArray o) { return o.replace("\r\n", "\n"); };
    const QByteArray entrees = "0.96 1200.00 1.35 95.00 8600.00 90.00\r\n";
    const QByteArray sansDecimales = "0.96 110600 1.35 95 8600 90\r\n";
    ASSERT_TRUE(blocCalcul(0).contains(entrees));
    const QByteArray bourdon = QByteArray(blocCalcul(0)).replace(entrees, sansDecimales);
    const struct
    {
        const char *nom;
        QByteArray octets;
    } cas[] = {
        {"un bloc sans sa balise d'ouverture, ses lignes finies par LF seul",
         avecBloc(1, nom2 + enLF(dedans2 + TAG_B))},
        {"un bloc sans sa balise d'ouverture, ses lignes finies par LF seul, sa balise de fin avec CR LF",
         avecBloc(1, nom2 + enLF(dedans2) + TAG_B)},
        {"un bloc sans sa balise d'ouverture, toutes ses lignes finies par LF seul", avecBloc(1, enLF(sansBalise2))},
        {"un bloc à la balise d'ouverture abîmée, ses lignes finies par LF seul",
         avecBloc(1, "< delimstr B >\r\n" + enLF(sansBalise2))},
        {"un bloc à la balise d'ouverture abîmée, ses lignes après le nom finies par LF seul",
         avecBloc(1, "< delimstr B >\r\n" + nom2 + enLF(dedans2) + TAG_B)},
        {"un bloc sans sa balise d'ouverture, une ligne blanche avant sa fin",
         avecBloc(1, nom2 + dedans2 + "  \r\n" + TAG_B)},
        {"un calcul aux valeurs sans décimales, sans sa balise d'ouverture", avecBloc(0, bourdon.mid(TAG_B.size()))},
        {"un calcul aux valeurs sans décimales, sa balise d'ouverture abîmée",
         avecBloc(0, "< delimstr B >\r\n" + bourdon.mid(TAG_B.size()))},
        {"un calcul aux valeurs sans décimales, une virgule dans sa densité",
         avecBloc(0, QByteArray(bourdon).replace(" 8600 ", " 8600,0 "))},
        {"un texte gardé qui tient des balises de trois lettres",
         avecBloc(1, nom2 + dedans2 + "< d\xE9limstr C >\r\nnote\r\n< d\xE9limstr C >\r\n" + TAG_B)},
        {"un texte gardé, sans sa balise d'ouverture, qui tient des balises de trois lettres",
         avecBloc(1, nom2 + dedans2 + "< d\xE9limstr C >\r\nnote\r\n" + TAG_B + "< d\xE9limstr C >\r\n")},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("g.TLM", c.octets);
        TFichPb lu;
        bool ok = false, modif = true;
        lu.Lire(chemin("g.TLM"), ok, modif);
        ASSERT_TRUE(ok);
        const std::string dit = lu.Avertissements().join("\n").toStdString();
        ASSERT_TRUE(lu.Ecrire(chemin("g.TLM")));
        const QByteArray premier = lire("g.TLM");
        for (const QString &ligne : lignesPerdues(c.octets, premier, prendreConserves()))
            ADD_FAILURE() << "perdue : " << ligne.toStdString() << "\n" << dit;

        TFichPb relu;
        relu.Lire(chemin("g.TLM"), ok, modif);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(relu.Ecrire(chemin("g.TLM")));
        EXPECT_EQ(lire("g.TLM"), premier) << dit << "\n---\n" << relu.Avertissements().join("\n").toStdString();
        EXPECT_EQ(prendreConserves(), QList<QByteArray>());
    }
}
