// Characters that a document file cannot hold (it is written in
// Windows-1252), seen from the main window: the save asks first, No writes
// nothing, Yes writes "?" in their place and the window then shows what the
// file holds; the automatic copy never asks.
#include "framework/documents/docfich.h"
#include "framework/documents/fichpb.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/fenetrelancee.h"
#include "framework/fenetretest.h"
#include "framework/modaux.h"
#include "framework/onglets/dctabcontrol.h"
#include "framework/tapertexte.h"
#include "framework/saisie/dcgenedit.h"
#include "framework/saisie/dcmemo.h"

#include "utility/ansi.h"
#include "utility/listechamps.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CaracteresNonAnsi : public FenetreLancee
{
protected:
    void SetUp() override
    {
        FenetreLancee::SetUp();
        InstallerApplicationFactice();
    }

    void demarrer(const QStringList &parametres = {})
    {
        auto fenetre = std::make_unique<TFBaseM2>();
        fenetre->DebutAppli(parametres);
        montrer(std::move(fenetre));
    }

    // The window started, its yes/no questions counted.
    void montrer(std::unique_ptr<TFBaseM2> fenetre)
    {
        FenetreLancee::montrer(std::move(fenetre));
        auto question = f->DF->QuestionOuiNon;
        f->DF->QuestionOuiNon = [this, question](const QString &q, bool aLaSouris) {
            ++m_questions;
            return question(q, aLaSouris);
        };
    }
    int questions() const { return m_questions; }

    void selectionner(int ix)
    {
        f->TC->SelectTab(ix, Qt::NoModifier);
        attendre();
    }

    // Types into a field and leaves it, as the user does.
    void saisir(QWidget *champ, const QString &texte)
    {
        champ->setFocus();
        QApplication::processEvents();
        if (auto *e = qobject_cast<QLineEdit *>(champ))
            e->selectAll();
        else if (auto *m = qobject_cast<QPlainTextEdit *>(champ))
            m->selectAll();
        TaperTexte(champ, texte);
        f->MemoFich->parentWidget()->setFocus(); // leaves the field
        f->DC->EnregistrerChangements();
        attendre();
    }

    // Save as under that name, the question about lost characters answered;
    // gives back the question (empty when none was asked).
    QString enregistrerSous(const QString &nom, QMessageBox::StandardButton reponse)
    {
        QString question;
        RepondreFichier(chemin(nom));
        RepondreBoite(reponse, &question);
        f->Menus.AcFichEnrSous->trigger();
        attendre();
        return question;
    }

    QStringList ongletsVus() const
    {
        QStringList t;
        for (int i = 0; i < f->TC->TabsCount(); ++i)
            t << f->TC->Tabs(i);
        return t;
    }

    static TCalcul *calcul(TFBaseM2 &f, int onglet) { return dynamic_cast<TCalcul *>(f.TC->ObjetTab(onglet)); }

    // A saved document read back.
    static std::unique_ptr<TFichPb> relire(const QString &chemin)
    {
        auto doc = std::make_unique<TFichPb>();
        bool ok = false, modif = false;
        doc->Lire(chemin, ok, modif);
        EXPECT_TRUE(ok) << chemin.toStdString();
        return doc;
    }

private:
    int m_questions = 0;
};

const QString MemoTape = QStringLiteral("angle θ ≈ 90° łódź");
const QString MemoEcrit = QStringLiteral("angle ? ? 90° ?ód?");

} // namespace

// The memo and a calculation's mark hold characters the file cannot hold:
// the save asks, naming them and where they stand; No writes nothing (no
// backup either) and the document stays as it was, modified.
TEST_F(CaracteresNonAnsi, LEnregistrementDemandeEtNonNEcritRien)
{
    const QString c = chemin(QStringLiteral("a.TLM"));
    EcrireDocument(c, QStringLiteral("mémo"), {{QStringLiteral("bourdon"), QStringLiteral("2")}});
    const QByteArray avant = lire(QStringLiteral("a.TLM"));
    demarrer({c});
    saisir(f->MemoFich, MemoTape);
    selectionner(1);
    saisir(Forme()->GEdRepere, QStringLiteral("repère ł"));
    ASSERT_TRUE(FichPb->DU.Modified());

    const QString question = enregistrerSous(QStringLiteral("b.TLM"), QMessageBox::No);
    for (const QString &attendu : {QStringLiteral("θ"), QStringLiteral("≈"), QStringLiteral("ł"),
                                   QStringLiteral("le mémo"), QStringLiteral("le calcul « bourdon »")})
        EXPECT_TRUE(question.contains(attendu)) << attendu.toStdString() << " in " << question.toStdString();
    EXPECT_EQ(question.count(QStringLiteral("ł")), 1) << "each character once";
    EXPECT_FALSE(QFile::exists(chemin(QStringLiteral("b.TLM"))));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FichPb->pathF, c);
    EXPECT_TRUE(FichPb->DU.Modified());
    EXPECT_TRUE(f->Menus.AcFichEnr->isEnabled());
    EXPECT_EQ(FichPb->MemoFich, MemoTape);

    // Save under its own name: asked as well; No leaves the file and makes no backup.
    QString autre;
    RepondreBoite(QMessageBox::No, &autre);
    f->Menus.AcFichEnr->trigger();
    attendre();
    EXPECT_TRUE(autre.contains(QStringLiteral("θ"))) << autre.toStdString();
    EXPECT_EQ(lire(QStringLiteral("a.TLM")), avant);
    EXPECT_FALSE(QFile::exists(c + QStringLiteral(".bak")));
    EXPECT_TRUE(FichPb->DU.Modified());
}

// A new document typed in, then saved under a name: Yes writes "?" in their
// place, and the window shows what the file now holds: the memo, the tab
// names, the form; the document counts as saved.
TEST_F(CaracteresNonAnsi, OuiEcritDesPointsDInterrogationEtLaFenetreMontreLeFichier)
{
    demarrer();
    ASSERT_TRUE(f->DF->Nouveau());
    attendre();
    saisir(f->MemoFich, MemoTape);
    // A bell (one character beyond 16 bits) typed at the end of the memo.
    f->MemoFich->setFocus();
    f->MemoFich->moveCursor(QTextCursor::End);
    TaperTexte(f->MemoFich, QStringLiteral("\U0001F514"));
    f->MemoFich->parentWidget()->setFocus();
    f->DC->EnregistrerChangements();
    // Two calculations, the first one named and marked with such characters.
    f->TC->OnDemanderNom = [n = 0](const QString &, const QString &, QString &nom) mutable {
        nom = n++ == 0 ? QStringLiteral("θ1") : QStringLiteral("tierce");
        return true;
    };
    f->Menus.MITbAjouter->trigger();
    attendre();
    f->Menus.MITbAjouter->trigger();
    attendre();
    ASSERT_EQ(ongletsVus(), (QStringList{"PG", "θ1", "tierce"}));
    selectionner(1);
    saisir(Forme()->GEdRepere, QStringLiteral("repère ł"));

    // No first: nothing written, the new document as it was.
    const QString nouveau = FichPb->pathF;
    EXPECT_FALSE(enregistrerSous(QStringLiteral("b.TLM"), QMessageBox::No).isEmpty());
    EXPECT_FALSE(QFile::exists(chemin(QStringLiteral("b.TLM"))));
    EXPECT_EQ(FichPb->pathF, nouveau);
    EXPECT_TRUE(f->DF->DocNouveau());
    EXPECT_TRUE(FichPb->DU.Modified());
    EXPECT_EQ(FichPb->MemoFich, MemoTape + QStringLiteral("\U0001F514"));

    const QString question = enregistrerSous(QStringLiteral("b.TLM"), QMessageBox::Yes);
    EXPECT_TRUE(question.contains(QStringLiteral("\U0001F514"))) << question.toStdString();
    const QString b = chemin(QStringLiteral("b.TLM"));
    ASSERT_TRUE(QFile::exists(b)) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FichPb->pathF, b);
    const QByteArray octets = lire(QStringLiteral("b.TLM"));
    EXPECT_TRUE(octets.contains("angle ? ? 90\xB0 ?\xF3"
                                "d?"
                                "?<"))
        << "one \"?\" for the bell";
    EXPECT_TRUE(octets.contains("?1\r\nrep\xE8re ?\r\n"));

    // The window shows the file's text.
    EXPECT_EQ(FichPb->MemoFich, MemoEcrit + QLatin1Char('?'));
    EXPECT_EQ(ongletsVus(), (QStringList{"PG", "?1", "tierce"}));
    EXPECT_EQ(Forme()->GEdRepere->ReadText(), QStringLiteral("repère ?"));
    selectionner(0);
    EXPECT_EQ(f->MemoFich->TexteMemo(), MemoEcrit + QLatin1Char('?'));
    // Saved: the document matches its file, and showing its pages again
    // reads nothing new back.
    selectionner(1);
    selectionner(2);
    selectionner(0);
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_FALSE(f->Menus.AcFichEnr->isEnabled());
    EXPECT_EQ(FichPb->pbCRC, FichPb->pbCRCdsk);
    const auto relu = relire(b);
    EXPECT_EQ(relu->SaveToString(false), FichPb->SaveToString(false));
    EXPECT_EQ(relu->FH.TexteEntrees(), FichPb->FH.TexteEntrees());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    // Nothing is left to lose: the next save asks nothing. (The window
    // active again after the boxes, as the desktop makes it.)
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    const int avant = questions();
    saisir(f->MemoFich, QStringLiteral("clocher"));
    ASSERT_TRUE(f->Menus.AcFichEnr->isEnabled());
    f->Menus.AcFichEnr->trigger();
    attendre();
    EXPECT_EQ(questions(), avant);
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_EQ(relire(b)->MemoFich, QStringLiteral("clocher"));
}

// A document read from UTF-8 (written by another program) holds such
// characters in its memo, its tab names, its marks and its header: saved
// under its own name it asks, then is written in Windows-1252, the previous
// file kept as the backup.
TEST_F(CaracteresNonAnsi, UnDocumentUtf8OuvertPuisEnregistre)
{
    const QString c = chemin(QStringLiteral("u.TLM"));
    {
        TFichPb doc;
        doc.MemoFich = QStringLiteral("mémo Ω");
        doc.FH.SetValeur(QStringLiteral("comments"), QStringLiteral("commentaire ≈"));
        doc.FH.SetValeur(QStringLiteral("auteur"), QStringLiteral("Łukasz"));
        auto calc = std::make_unique<TCalcul>();
        calc->nomtab = QStringLiteral("Ж1");
        facticesDe(*calc).Repere = QStringLiteral("Ж1 repère");
        facticesDe(*calc).CalCRC();
        doc.AddCalcul(std::move(calc));
        QFile fichier(c);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write((doc.FH.TexteEnTete() + doc.SaveToString(false)).toUtf8());
    }
    const QByteArray utf8 = lire(QStringLiteral("u.TLM"));
    demarrer({c});
    ASSERT_NE(FichPb, nullptr);
    ASSERT_EQ(ongletsVus(), (QStringList{"PG", "Ж1"}));
    EXPECT_FALSE(FichPb->DU.Modified());

    QString question;
    RepondreBoite(QMessageBox::Yes, &question);
    ASSERT_TRUE(f->DF->Enregistrer());
    attendre();
    for (const QString &attendu :
         {QStringLiteral("Ω"), QStringLiteral("≈"), QStringLiteral("Ł"), QStringLiteral("Ж"), QStringLiteral("le mémo"),
          QStringLiteral("le calcul « Ж1 »"), QStringLiteral("le commentaire du document"),
          QStringLiteral("les propriétés du document")})
        EXPECT_TRUE(question.contains(attendu)) << attendu.toStdString() << " in " << question.toStdString();
    EXPECT_EQ(lire(QStringLiteral("u.TLM.bak")), utf8);
    const QByteArray octets = lire(QStringLiteral("u.TLM"));
    EXPECT_TRUE(octets.contains("comments=commentaire ?\r\n"));
    EXPECT_TRUE(octets.contains("auteur=?ukasz\r\n"));
    EXPECT_TRUE(octets.contains("m\xE9mo ?"));
    EXPECT_TRUE(octets.contains("?1\r\n?1 rep\xE8re\r\n"));
    EXPECT_EQ(ongletsVus(), (QStringList{"PG", "?1"}));
    EXPECT_EQ(f->MemoFich->TexteMemo(), QStringLiteral("mémo ?"));
    EXPECT_EQ(FichPb->FH.GetValeur(QStringLiteral("auteur")), QStringLiteral("?ukasz"));
    EXPECT_FALSE(FichPb->DU.Modified());
    selectionner(1);
    EXPECT_EQ(Forme()->GEdRepere->ReadText(), QStringLiteral("?1 repère"));
    selectionner(0);
    EXPECT_FALSE(FichPb->DU.Modified());
}

// Notes typed inside a calculation's block, which no field reads, are kept
// and written back: their characters are asked about like the rest, and
// after Yes the document holds what the file holds.
TEST_F(CaracteresNonAnsi, LesNotesDUnBlocSontDemandeesCommeLeReste)
{
    const QString c = chemin(QStringLiteral("n.TLM"));
    {
        TFichPb doc;
        auto calc = std::make_unique<TCalcul>();
        calc->nomtab = QStringLiteral("C1");
        facticesDe(*calc).Repere = QStringLiteral("repère");
        facticesDe(*calc).CalCRC();
        calc->GarderTexteHorsCalcul(QStringLiteral("note : fondeur Жуков\r\n"));
        doc.AddCalcul(std::move(calc));
        QFile fichier(c);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write((doc.FH.TexteEnTete() + doc.SaveToString(false)).toUtf8());
    }
    demarrer({c});
    ASSERT_NE(FichPb, nullptr);
    ASSERT_EQ(FichPb->Calculs().NbCalculs(), 1);
    ASSERT_EQ(FichPb->Calculs().Calcul(0)->TexteHorsCalcul(), QStringLiteral("note : fondeur Жуков\r\n"));

    QString question;
    RepondreBoite(QMessageBox::No, &question);
    EXPECT_FALSE(f->DF->Enregistrer());
    attendre();
    EXPECT_TRUE(question.contains(QStringLiteral("Ж"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("le calcul « C1 »"))) << question.toStdString();
    EXPECT_FALSE(QFile::exists(chemin(QStringLiteral("n.TLM.bak"))));

    RepondreBoite(QMessageBox::Yes, &question);
    ASSERT_TRUE(f->DF->Enregistrer());
    attendre();
    EXPECT_TRUE(lire(QStringLiteral("n.TLM")).contains("note : fondeur ?????\r\n"));
    EXPECT_EQ(FichPb->Calculs().Calcul(0)->TexteHorsCalcul(), QStringLiteral("note : fondeur ?????\r\n"));
    EXPECT_FALSE(FichPb->DU.Modified());
}

// The automatic copy asks nothing and changes nothing in the document: the
// copy holds "?", the window keeps the characters typed.
TEST_F(CaracteresNonAnsi, LaCopieAutomatiqueNeDemandeRien)
{
    const QString c = chemin(QStringLiteral("a.TLM"));
    EcrireDocument(c, QStringLiteral("mémo"), {{QStringLiteral("bourdon"), QStringLiteral("2")}});
    demarrer({c});
    saisir(f->MemoFich, MemoTape);
    TEvtLecEcr e;
    e.PF = chemin(QStringLiteral("a.TLM.SVG"));
    e.HF = f->DF->FicActif();
    e.mode = ModeCopieAuto;
    f->DF->OnEcrire(e);
    EXPECT_EQ(questions(), 0);
    EXPECT_TRUE(e.ok) << e.Message.toStdString();
    EXPECT_TRUE(lire(QStringLiteral("a.TLM.SVG"))
                    .contains("angle ? ? 90\xB0 ?\xF3"
                              "d?"));
    EXPECT_EQ(FichPb->MemoFich, MemoTape);
    EXPECT_EQ(f->MemoFich->TexteMemo(), MemoTape);
    EXPECT_TRUE(FichPb->DU.Modified());
}
