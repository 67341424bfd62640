#include "bell/apercu.h"

#include "bell/clocheexemple.h"
#include "bell/donneesappli.h"
#include "common/dossiertemp.h"
#include "framework/fichpb.h"
#include "framework/pageweb.h"
#include "framework/vuepageweb.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

TEST(Apercu, MontreLExemple)
{
    QString message;
    std::unique_ptr<QWidget> fenetre(CreerApercu(QString(), message));
    ASSERT_TRUE(fenetre);
    EXPECT_TRUE(message.isEmpty());
    auto *onglets = qobject_cast<QTabWidget *>(fenetre.get());
    ASSERT_TRUE(onglets);
    EXPECT_EQ(onglets->count(), 1);
}

// Documents written to a temporary folder, then opened in the preview.
class ApercuDocument : public DossierTemp
{
protected:
    void SetUp() override
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<TDonneesAdaptees<TDonneesAppli>>(); });
    }

    // A calculation of the example bell under that tab name, for the test to alter.
    static TDonneesAppli &AjouterCalcul(TFichPb &doc, const QString &nom)
    {
        auto calcul = std::make_unique<TCalcul>();
        calcul->nomtab = nom;
        auto &DA = static_cast<TDonneesAdaptees<TDonneesAppli> &>(calcul->DAP()).Donnees();
        DA.Data = ClocheExemple();
        doc.AddCalcul(std::move(calcul));
        return DA;
    }

    // The document saved under that name and opened; null when it could not be.
    std::unique_ptr<QWidget> Ouvrir(TFichPb &doc, const QString &nom, QString &message)
    {
        if (!doc.Ecrire(chemin(nom)))
            return nullptr;
        return std::unique_ptr<QWidget>(CreerApercu(chemin(nom), message));
    }
};

TEST_F(ApercuDocument, UnDocumentIllisibleNOuvreRien)
{
    QString message;
    std::unique_ptr<QWidget> fenetre(CreerApercu(chemin(QStringLiteral("absent.TLM")), message));
    EXPECT_FALSE(fenetre);
    EXPECT_FALSE(message.isEmpty());
}

// Calculations of a hand-edited or damaged document: those that fail the checks
// or whose swing angle is impossible show their data and the reason, never
// results that would pass for theirs.
TEST_F(ApercuDocument, DonneesRefuseesSansResultats)
{
    struct Cas
    {
        const char *nom;
        std::function<void(TData &)> abimer;
        QString message; // empty: computed
    };
    const Cas cas[] = {
        {"valide", [](TData &) {}, QString()},
        {"profil interieur vide",
         [](TData &d) {
             d.GeomIntTxt.clear();
             d.GeomInt.clear();
         },
         QStringLiteral("il faut au moins 3 points sur le profil intérieur de la talmir")},
        {"profil exterieur de deux points",
         [](TData &d) {
             d.GeomExtTxt = QStringLiteral("0.5 0\r\n0 0.8\r\n");
             d.GeomExt = LireProfil(d.GeomExtTxt);
         },
         QStringLiteral("il faut au moins 3 points sur le profil extérieur de la talmir")},
        {"bords differents",
         [](TData &d) {
             d.GeomIntTxt.replace(0, 6, QStringLiteral(" 0.450"));
             d.GeomInt = LireProfil(d.GeomIntTxt);
         },
         QStringLiteral("le 1er point des profils doit être identique")},
        {"angle enorme", [](TData &d) { d.AngleBalancementDeg = 1e300; },
         QStringLiteral("Angle de balancement incorrect")},
        {"angle negatif", [](TData &d) { d.AngleBalancementDeg = -5; },
         QStringLiteral("Angle de balancement incorrect")},
    };
    TFichPb doc;
    for (const Cas &c : cas) {
        TDonneesAppli &DA = AjouterCalcul(doc, QString::fromUtf8(c.nom));
        DA.Repere = QStringLiteral("Cloche");
        c.abimer(DA.Data);
    }
    QString message;
    const std::unique_ptr<QWidget> fenetre = Ouvrir(doc, QStringLiteral("abime.TLM"), message);
    ASSERT_TRUE(fenetre) << message.toStdString();
    auto *onglets = qobject_cast<QTabWidget *>(fenetre.get());
    ASSERT_TRUE(onglets);
    ASSERT_EQ(onglets->count(), static_cast<int>(std::size(cas)));
    for (int i = 0; i < onglets->count(); ++i) {
        const Cas &c = cas[i];
        SCOPED_TRACE(c.nom);
        auto *vue = onglets->widget(i)->findChild<VuePageWeb *>();
        ASSERT_TRUE(vue);
        const QString note = vue->Page()->Texte();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(note.contains(QStringLiteral("RESULTATS")));
            EXPECT_TRUE(note.contains(QStringLiteral("Masse calculée de la talmir seule (kg)\t617")));
        } else {
            EXPECT_FALSE(note.contains(QStringLiteral("RESULTATS")));
            EXPECT_TRUE(note.contains(c.message)) << note.toStdString();
            EXPECT_TRUE(note.contains(QStringLiteral("Masse calculée de la talmir seule (kg)\tNAN")));
        }
    }
}

// A tab name is the user's text: an "&" in it stays an "&", not a shortcut mark.
TEST_F(ApercuDocument, NomsDOngletsTelsQuels)
{
    TFichPb doc;
    const QStringList noms = {QStringLiteral("Cloche 2 <&>"), QStringLiteral("R&D && co"), QStringLiteral("Bourdon")};
    for (const QString &nom : noms)
        AjouterCalcul(doc, nom);
    QString message;
    const std::unique_ptr<QWidget> fenetre = Ouvrir(doc, QStringLiteral("noms.TLM"), message);
    ASSERT_TRUE(fenetre) << message.toStdString();
    auto *onglets = qobject_cast<QTabWidget *>(fenetre.get());
    ASSERT_TRUE(onglets);
    ASSERT_EQ(onglets->count(), noms.size());
    for (int i = 0; i < noms.size(); ++i) {
        SCOPED_TRACE(noms[i].toStdString());
        // What the strip shows once its shortcut marks are read: the name itself.
        QString affiche = onglets->tabText(i);
        affiche.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QChar(1), QLatin1Char('&'));
        EXPECT_EQ(affiche, noms[i]);
    }
}

// Each note is rendered once, and only when its tab comes to the front: the
// notes of the tabs behind wait, their pages complete all the same.
TEST_F(ApercuDocument, SeuleLaNoteVisibleEstRendue)
{
    TFichPb doc;
    for (const char *nom : {"C1", "C2", "C3"})
        AjouterCalcul(doc, QString::fromUtf8(nom)).Repere = QStringLiteral("Cloche");
    QString message;
    const std::unique_ptr<QWidget> fenetre = Ouvrir(doc, QStringLiteral("trois.TLM"), message);
    ASSERT_TRUE(fenetre) << message.toStdString();
    auto *onglets = qobject_cast<QTabWidget *>(fenetre.get());
    ASSERT_TRUE(onglets);
    const auto vue = [&](int i) { return onglets->widget(i)->findChild<VuePageWeb *>(); };
    const auto rendus = [&] {
        std::vector<int> n;
        for (int i = 0; i < onglets->count(); ++i)
            n.push_back(vue(i)->NbRendus());
        return n;
    };
    EXPECT_EQ(rendus(), std::vector<int>({0, 0, 0}));
    fenetre->show();
    QApplication::processEvents();
    EXPECT_EQ(rendus(), std::vector<int>({1, 0, 0}));
    EXPECT_TRUE(vue(2)->Page()->Texte().contains(QStringLiteral("RESULTATS")));
    onglets->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(rendus(), std::vector<int>({1, 0, 1}));
    onglets->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(rendus(), std::vector<int>({1, 0, 1}));
}
