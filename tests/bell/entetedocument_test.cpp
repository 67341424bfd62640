// A document whose header lines an editor or a transfer altered (one more
// line end, CR CR LF, CR alone, another encoding) opens whole, and its next
// saves keep every line of it: the header's entries, the memo and each
// calculation.
#include "bell/clocheexemple.h"
#include "bell/donneesappli.h"
#include "common/dossiertemp.h"
#include "common/utf16.h"
#include "framework/documents/fichpb.h"
#include "utility/ansi.h"

#include <gtest/gtest.h>

namespace {

using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

TDonneesAppli &cloche(TCalcul &c)
{
    return static_cast<DonneesCloche &>(c.DAP()).Donnees();
}

class EnTeteDocument : public DossierTemp
{
protected:
    void SetUp() override
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
    }
    void TearDown() override { EnregistrerFabriqueDonnees(nullptr); }

    // A header with a comment and a property, a memo and three calculations.
    static void remplir(TFichPb &doc)
    {
        doc.FH.SetValeur("comments", QStringLiteral("clocher de Saint-Étienne\r\nrelevé de 2026"));
        doc.FH.SetValeur("Auteur", "B. Fondeur");
        doc.MemoFich = QStringLiteral("Beffroi nord\r\ntrois cloches");
        for (const char *nom : {"bourdon", "moyenne", "petite"}) {
            auto c = std::make_unique<TCalcul>();
            c->nomtab = nom;
            auto &da = cloche(*c);
            da.Data = ClocheExemple();
            da.Repere = nom;
            da.CalCRC();
            da.ClearModified();
            doc.AddCalcul(std::move(c));
        }
        doc.MajCRCTabs();
    }

    // The edit the user makes before saving: one value of the first calculation.
    static void modifier(TFichPb &doc)
    {
        auto &da = cloche(*doc.Calculs().Calcul(0));
        da.Data.AngleBalancementDeg = 75;
        da.CalCRC();
    }

    static QStringList lignes(const QByteArray &octets) { return AnsiVersTexte(octets).split(QStringLiteral("\r\n")); }

    // Opens the file, which must read whole and without a word, as the
    // document it was made from; false when it did not even open with its
    // three calculations.
    bool ouvrirEntier(const QString &nom, TFichPb &doc)
    {
        bool ok = false, modif = true;
        QString message;
        doc.Lire(chemin(nom), ok, modif, &message);
        EXPECT_TRUE(ok) << message.toStdString();
        EXPECT_EQ(doc.Avertissements(), QStringList());
        EXPECT_EQ(doc.FH.GetValeur("comments"), QStringLiteral("clocher de Saint-Étienne\r\nrelevé de 2026"));
        EXPECT_EQ(doc.FH.GetValeur("auteur"), QStringLiteral("B. Fondeur"));
        EXPECT_EQ(doc.MemoFich, QStringLiteral("Beffroi nord\r\ntrois cloches"));
        EXPECT_EQ(doc.Calculs().NbCalculs(), 3);
        if (!ok || doc.Calculs().NbCalculs() != 3)
            return false;
        EXPECT_EQ(doc.Calculs().Calcul(0)->nomtab, QStringLiteral("bourdon"));
        EXPECT_EQ(doc.Calculs().Calcul(2)->nomtab, QStringLiteral("petite"));
        EXPECT_EQ(cloche(*doc.Calculs().Calcul(0)).Data.GeomExt.size(), ClocheExemple().GeomExt.size());
        EXPECT_FALSE(doc.DU.Modified());
        return true;
    }
};

} // namespace

TEST_F(EnTeteDocument, UnEnTeteRetoucheSOuvreEntierEtSEnregistreSansRienPerdre)
{
    // What the program writes, before and after the user's edit.
    TFichPb modele;
    remplir(modele);
    ASSERT_TRUE(modele.Ecrire(chemin("modele.TLM")));
    const QByteArray ecrit = lire("modele.TLM");
    modifier(modele);
    ASSERT_TRUE(modele.Ecrire(chemin("modifie.TLM")));
    const QByteArray attendu = lire("modifie.TLM");

    const QString texte = AnsiVersTexte(ecrit);
    const qsizetype finSignature = texte.indexOf(QStringLiteral("\r\n"));
    const qsizetype finEntrees = texte.indexOf(QStringLiteral("\r\n\r\n")) + 2;
    const qsizetype finCommentaire = texte.indexOf(QStringLiteral("\r\n"), finSignature + 2);
    // The header's lines ended otherwise, the body's kept as written.
    const auto enTeteAvecFins = [&](const QString &fin) {
        QString enTete = texte.left(finEntrees);
        enTete.replace(QStringLiteral("\r\n"), fin);
        return enTete + texte.mid(finEntrees);
    };
    const struct
    {
        const char *nom;
        QByteArray octets;
    } cas[] = {
        {"une ligne vide après la signature",
         TexteVersAnsi(texte.left(finSignature + 2) + QStringLiteral("\r\n") + texte.mid(finSignature + 2))},
        {"des lignes vides entre les entrées",
         TexteVersAnsi(texte.left(finSignature + 2) + QStringLiteral("\r\n\r\n") +
                       texte.mid(finSignature + 2, finCommentaire + 2 - finSignature - 2) + QStringLiteral("\r\n") +
                       texte.mid(finCommentaire + 2))},
        {"CR CR LF dans l'en-tête", TexteVersAnsi(enTeteAvecFins(QStringLiteral("\r\r\n")))},
        {"UTF-16 avec CR CR LF après le commentaire",
         EnUtf16(texte.left(finCommentaire) + QStringLiteral("\r") + texte.mid(finCommentaire), false)},
        {"UTF-16 avec CR CR LF dans l'en-tête", EnUtf16(enTeteAvecFins(QStringLiteral("\r\r\n")), false)},
        {"UTF-16 gros-boutiste avec CR CR LF", EnUtf16(enTeteAvecFins(QStringLiteral("\r\r\n")), true)},
        {"Windows-1252 avec CR seuls", TexteVersAnsi(QString(texte).replace(QStringLiteral("\r\n"), "\r"))},
        {"UTF-8 avec CR seuls", "\xEF\xBB\xBF" + QString(texte).replace(QStringLiteral("\r\n"), "\r").toUtf8()},
        {"UTF-16 avec CR seuls", EnUtf16(QString(texte).replace(QStringLiteral("\r\n"), "\r"), false)},
        {"UTF-16 avec LF seuls", EnUtf16(QString(texte).replace(QStringLiteral("\r\n"), "\n"), false)},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("d.TLM", c.octets);
        {
            TFichPb doc;
            if (!ouvrirEntier("d.TLM", doc))
                continue;
            modifier(doc);
            ASSERT_TRUE(doc.Ecrire(chemin("d.TLM")));
        }
        EXPECT_EQ(lignes(lire("d.TLM")), lignes(attendu));
        // And the next opening finds it all again.
        TFichPb relu;
        if (ouvrirEntier("d.TLM", relu)) {
            EXPECT_DOUBLE_EQ(cloche(*relu.Calculs().Calcul(0)).Data.AngleBalancementDeg, 75);
        }
    }
}
