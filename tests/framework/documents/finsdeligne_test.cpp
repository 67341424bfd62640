// A whole document whose line ends a conversion altered on its way (a
// transfer, an editor), in every encoding an editor may have saved it in:
// it opens with its header, its memo and every calculation, never empty.
#include "framework/documents/fichpb.h"

#include "common/dossiertemp.h"
#include "common/utf16.h"
#include "framework/donneestest.h"
#include "utility/ansi.h"

#include <gtest/gtest.h>

namespace {

struct Codage
{
    const char *nom;
    QByteArray (*coder)(const QString &texte);
};

const Codage Codages[] = {
    {"Windows-1252", [](const QString &t) { return TexteVersAnsi(t); }},
    {"UTF-8", [](const QString &t) { return "\xEF\xBB\xBF" + t.toUtf8(); }},
    {"UTF-8 sans marque", [](const QString &t) { return t.toUtf8(); }},
    {"UTF-16LE", [](const QString &t) { return EnUtf16(t, false); }},
    {"UTF-16BE", [](const QString &t) { return EnUtf16(t, true); }},
};

class DocumentAuxFinsDeLigneAlterees : public DossierTemp
{
protected:
    void SetUp() override
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesTestAdaptees>(); });
        TFichPb doc;
        doc.FH.SetValeur("auteur", "Martin");
        doc.FH.SetValeur("comments", "Clocher de Saint-Étienne\r\nrelevé de 2019");
        doc.MemoFich = "mémo du document\r\nsur deux lignes";
        doc.SetGlobData("données générales");
        for (int i = 1; i <= 3; ++i) {
            auto c = std::make_unique<TCalcul>();
            c->nomtab = QString("Cloche %1").arg(i);
            auto &d = donneesDe(*c);
            d.Repere = QString("repère %1").arg(i);
            d.valeur = QString("0.8%1").arg(i);
            d.profil = "0.5 0\r\n0.6 1\r\n0.7 1.5\r\n";
            d.CalCRC();
            d.ClearModified();
            doc.AddCalcul(std::move(c));
        }
        ASSERT_TRUE(doc.Ecrire(chemin("origine.TLM")));
        origine = lire("origine.TLM");
        texte = AnsiVersTexte(origine);
    }
    void TearDown() override { EnregistrerFabriqueDonnees(nullptr); }

    // Opens the file: it must read, with every part of the document.
    void verifierLu(const QByteArray &octets, const QStringList &avertissements)
    {
        ecrire("converti.TLM", octets);
        TFichPb lu;
        bool ok = false, modif = true;
        QString message;
        lu.Lire(chemin("converti.TLM"), ok, modif, &message);
        ASSERT_TRUE(ok) << message.toStdString();
        ASSERT_EQ(lu.Avertissements().size(), avertissements.size()) << lu.Avertissements().join("\n").toStdString();
        for (qsizetype i = 0; i < avertissements.size(); ++i)
            EXPECT_TRUE(lu.Avertissements()[i].startsWith(avertissements[i])) << lu.Avertissements()[i].toStdString();
        EXPECT_EQ(lu.FH.Strings(),
                  QStringList({"auteur=Martin", "comments=Clocher de Saint-Étienne\x07relevé de 2019"}));
        EXPECT_EQ(lu.MemoFich.toStdString(), "mémo du document\r\nsur deux lignes");
        EXPECT_EQ(lu.GlobData(), QString("données générales"));
        ASSERT_EQ(lu.Calculs().NbCalculs(), 3);
        for (int i = 0; i < 3; ++i) {
            TCalcul &c = *lu.Calculs().Calcul(i);
            EXPECT_EQ(c.nomtab, QString("Cloche %1").arg(i + 1));
            EXPECT_EQ(donneesDe(c).Repere, QString("repère %1").arg(i + 1));
            EXPECT_EQ(donneesDe(c).profil.toStdString(), "0.5 0\r\n0.6 1\r\n0.7 1.5\r\n");
        }
        // Without a warning nothing was damaged: saved, it is the document
        // as this program wrote it, byte for byte.
        if (avertissements.isEmpty()) {
            ASSERT_TRUE(lu.Ecrire(chemin("relu.TLM")));
            EXPECT_EQ(lire("relu.TLM"), origine);
        }
    }

    QByteArray origine;
    QString texte; // the document's file as text, lines ending CR LF
};

} // namespace

// Every CR LF turned to CR CR LF (a double text-mode conversion) or to LF CR:
// the document opened empty, and its next save kept the header alone. With
// its version line damaged as well, its blocks still tell the layout.
TEST_F(DocumentAuxFinsDeLigneAlterees, ToutLeDocumentEstLu)
{
    const struct
    {
        const char *nom;
        QString avant, apres; // the version line and what surrounds it
        QStringList avertissements;
    } versions[] = {
        {"version intacte", "\r\n5_1\r\n", "\r\n5_1\r\n", {}},
        {"version S_1",
         "\r\n5_1\r\n",
         "\r\nS_1\r\n",
         {"le fichier est endommagé : la ligne de version du document (« S_1 ») ne se lit pas ; ses blocs"}},
    };
    for (const char *fin : {"\r\r\n", "\n\r"}) {
        for (const auto &v : versions) {
            const QString converti =
                QString(texte).replace(v.avant, v.apres).replace(QStringLiteral("\r\n"), QString::fromLatin1(fin));
            for (const Codage &c : Codages) {
                SCOPED_TRACE(QByteArray(fin).toHex().toStdString() + ", " + v.nom + ", " + c.nom);
                verifierLu(c.coder(converti), v.avertissements);
            }
        }
    }
}

// The empty line that ends the header turned to LF CR, the rest of the file
// as written: the header took the memo and a calculation's head as entries.
TEST_F(DocumentAuxFinsDeLigneAlterees, LaLigneQuiFinitLEnTeteAbimee)
{
    const qsizetype fin = texte.indexOf(QStringLiteral("\r\n\r\n5_1\r\n"));
    ASSERT_GT(fin, 0);
    const QString abime = QString(texte).replace(fin + 2, 2, QStringLiteral("\n\r"));
    for (const Codage &c : Codages) {
        SCOPED_TRACE(c.nom);
        verifierLu(c.coder(abime), {});
    }
}
