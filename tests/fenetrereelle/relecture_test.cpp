// What the program saves of a damaged document reads back as it was
// written, in a real window: the program started on the file, the opening's
// box read and answered, the damaged calculation looked at, another one
// edited and saved by the tool bar; started again on the saved file, which
// opens without a word and shows the same, edited and saved again. Both
// saves end every line with CR LF, and differ only by the value typed.
#include "documentabime.h"

#include "common/relecture.h"
#include "utility/ansi.h"

#include <functional>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

const QByteArray BaliseB = "< d\xE9limstr B >";

// The yoke of calculation A or B as the document has it (FenetreReelle::document).
QString JougDuDocument(const char *nom)
{
    return QString::fromLatin1(nom) == QLatin1String("A") ? S("200") : S("300");
}

struct CasRelecture
{
    const char *nom;
    std::function<QByteArray(QByteArray)> abimer; // the sound file's bytes in, the damaged ones out
    const char *avertissement;                    // a part of what the opening's box says
    const char *abime;                            // the calculation the damage touches
    const char *edite;                            // the other one, whose yoke is typed
};

void PrintTo(const CasRelecture &c, std::ostream *os)
{
    *os << c.nom;
}

const CasRelecture Cas[] = {
    // A copy one byte short: the file ends with its last tag and a CR.
    {"FichierCoupeDansSaDerniereFinDeLigne", [](QByteArray o) { return o.chopped(1); },
     "le fichier semble tronqué : le calcul n° 2 « B » s'arrête avant sa fin", "B", "A"},
    // The opening tag followed by a blank, the name's line ended by LF then
    // CR CR LF.
    {"NomFiniParLFPuisCRCRLF",
     [](QByteArray o) { return o.replace(BaliseB + "\r\nA\r\n", BaliseB + " \r\nA\n\r\r\n"); },
     "le calcul n° 1 « A » a une balise d'ouverture abîmée", "A", "B"},
};

class RelectureFenetre : public FenetreDocumentAbime, public ::testing::WithParamInterface<CasRelecture>
{
protected:
    // The tabs' captions as the strip shows them, joined by "|".
    QString onglets()
    {
        return pilote->Gui([&] {
            QStringList noms;
            for (int i = 1; i <= f->TC->NbCalculs(); ++i)
                noms << f->TC->Tabs(i);
            return noms.join(u'|');
        });
    }

    // The yoke the calculation named nom shows in its field.
    std::optional<QString> jougMontre(const QString &nom)
    {
        const int onglet = pilote->Gui([&] { return ongletDe(nom); });
        if (onglet < 1 || !cliquerOnglet(onglet))
            return std::nullopt;
        return pilote->Gui([] { return texte(FTalmir->GEdMasseJoug); });
    }

    // One session: the program started on the file; what its opening's box
    // said (empty: no box), answered; the tabs and the yokes shown checked;
    // the yoke of the other calculation typed and saved by the tool bar,
    // which says nothing; then the window closed.
    QString session(const QString &c, const QString &jougEdite, const QString &jougEditeAvant)
    {
        const CasRelecture &cas = GetParam();
        QString ouverture;
        demarrerPendantLeScript(c);
        pilote->Jouer([&] {
            const std::optional<QString> ouverte = ouvertureRepondue(c);
            ASSERT_TRUE(ouverte.has_value());
            ouverture = *ouverte;
            // The damaged calculation read whole, as the other.
            EXPECT_EQ(onglets().toStdString(), "A|B");
            EXPECT_EQ(jougMontre(S(cas.abime)), std::optional(JougDuDocument(cas.abime)));
            EXPECT_EQ(jougMontre(S(cas.edite)), std::optional(jougEditeAvant));
            ASSERT_TRUE(taperMasse(jougEdite));
            const std::optional<QString> dit = enregistrer();
            ASSERT_TRUE(dit.has_value()) << "the save did not end";
            EXPECT_EQ(dit->toStdString(), "");
            ASSERT_TRUE(pilote->Attendre([] { return boite() == nullptr && !FichPb->DU.Modified(); }));
        });
        // Saved, the window closes without a question; after a failure,
        // what was typed is left.
        f->DF->QuestionOuiNonAnnuler = [](const QString &) { return TReponse::Non; };
        f->close();
        f.reset();
        HooksAppli = {};
        return ouverture;
    }
};

} // namespace

TEST_P(RelectureFenetre, LEnregistrementSeRelitCommeIlEstEcrit)
{
    const CasRelecture &cas = GetParam();
    const QString c = document(S("a.TLM"));
    const QByteArray sain = lire(S("a.TLM"));
    const QByteArray abime = cas.abimer(sain);
    ASSERT_NE(abime, sain);
    ecrire(S("a.TLM"), abime);
    const QString ouverture = session(c, S("222"), JougDuDocument(cas.edite));
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(ouverture.contains(S(cas.avertissement))) << ouverture.toStdString();
    const QByteArray premier = lire(S("a.TLM"));
    const QString reouverture = session(c, S("233"), S("222"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(reouverture.toStdString(), "") << "the first save should have put the file right";
    const QByteArray second = lire(S("a.TLM"));

    for (const QByteArray &enregistre : {premier, second}) {
        const qsizetype p = relecture::FinDeLigneSeule(enregistre);
        EXPECT_EQ(p, -1) << "a CR or LF alone: " << relecture::autourDe(enregistre, p).toStdString();
    }
    // The edited line aside, the same bytes; nothing was kept beside.
    EXPECT_EQ(QString::fromLatin1(second).replace(S(" 233.00 "), S(" 222.00 ")).toStdString(),
              QString::fromLatin1(premier).toStdString());
    EXPECT_EQ(conserves().join(u' ').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(FenetreReelle, RelectureFenetre, ::testing::ValuesIn(Cas),
                         [](const ::testing::TestParamInfo<CasRelecture> &i) { return std::string(i.param.nom); });
