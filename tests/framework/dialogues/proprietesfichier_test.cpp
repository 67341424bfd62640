#include "framework/dialogues/proprietesfichier.h"

#include "framework/dialoguestest.h"
#include "framework/impression.h"

#include "framework/dialogues/listevaleurs.h"
#include "framework/documents/proprietesentete.h"
#include "framework/ecran/boitetexte.h"
#include "utility/fileheader.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <type_traits>

// The dialog is made only by its entry routine.
static_assert(!std::is_constructible_v<TFPropEdit, QWidget *>);
static_assert(!std::is_default_constructible_v<TFPropEdit>);

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

QPushButton *Bouton(QDialog *d, const char *nom)
{
    return d->findChild<QPushButton *>(QString::fromLatin1(nom));
}

TListeValeurs *Liste(QDialog *d, const char *nom)
{
    return d->findChild<TListeValeurs *>(QString::fromLatin1(nom));
}

QPlainTextEdit *Commentaire(QDialog *d)
{
    return d->findChild<QPlainTextEdit *>(QStringLiteral("MmComm"));
}

void Page(QDialog *d, int index)
{
    d->findChild<QTabWidget *>(QStringLiteral("PC"))->setCurrentIndex(index);
}

// The rows of a list as the user sees them: name, TAB, value.
QStringList Rangees(TListeValeurs *l)
{
    QStringList r;
    for (int i = 0; i < l->rowCount(); ++i)
        r << l->item(i, 0)->text() + QLatin1Char('\t') + l->item(i, 1)->text();
    return r;
}

// Types a value into a cell: the cell picked and opened, the text put in
// its editor as typing or pasting would, Enter.
void TaperValeur(TListeValeurs *l, int ligne, const QString &texte)
{
    const QRect r = l->visualRect(l->model()->index(ligne, 1));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
    QLineEdit *champ = nullptr; // the open editor, not one closed before and not yet freed
    for (QLineEdit *e : l->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            champ = e;
    ASSERT_NE(champ, nullptr);
    champ->selectAll();
    champ->insert(texte);
    QTest::keyClick(champ, Qt::Key_Return);
    // Enter commits and closes the editor through the event queue.
    QCoreApplication::processEvents();
}

// "Ajouter", a name typed in the input box, which then closes.
void Ajouter(QDialog *d, const QString &nom)
{
    QuandModal<QInputDialog>([=](QInputDialog *saisie) {
        EXPECT_EQ(saisie->windowTitle(), S("Propriétés du document"));
        EXPECT_EQ(saisie->labelText(), S("nom à créer?"));
        auto *champ = saisie->findChild<QLineEdit *>();
        champ->selectAll();
        QTest::keyClicks(champ, nom);
        QTest::keyClick(champ, Qt::Key_Return);
    });
    QTest::mouseClick(Bouton(d, "BtAjouter"), Qt::LeftButton);
}

class ProprietesFichier : public ReglagesDialogues
{
protected:
    QTemporaryDir fichiers;
    TFileHeader fh;

    void SetUp() override
    {
        ReglagesDialogues::SetUp();
        fh.SetStrings({S("auteur=X"),
                       S("comments=a\x07"
                         "b"),
                       S("projet=Y")});
    }
    void TearDown() override
    {
        LibererFPropEdit();
        ReglagesDialogues::TearDown();
    }
};

} // namespace

TEST_F(ProprietesFichier, CommentaireAPartProprietesEnListeOKSansChangementNeChangeRien)
{
    QString commentaire, divers;
    QStringList rangees;
    int page = -1;
    QuandModal<QDialog>(
        [&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), S("Propriétés du fichier"));
            page = d->findChild<QTabWidget *>(QStringLiteral("PC"))->currentIndex();
            commentaire = Commentaire(d)->toPlainText();
            divers = d->findChild<QPlainTextEdit *>(QStringLiteral("MmDivers"))->toPlainText();
            rangees = Rangees(Liste(d, "VLEprop"));
            EnregistrerImage(d, QStringLiteral("proprietesfichier"));
            Page(d, 0);
            EnregistrerImage(d, QStringLiteral("proprietesfichier_commentaires"));
            QTest::mouseClick(Bouton(d, "BBok"), Qt::LeftButton);
        },
        QStringLiteral("FPropEdit"));
    EXPECT_FALSE(EditerProprietes(fh, S("calcul du beffroi")));
    EXPECT_EQ(page, 1);
    EXPECT_EQ(commentaire, S("a\nb"));
    EXPECT_EQ(divers, S("calcul du beffroi"));
    EXPECT_EQ(rangees, QStringList({S("auteur\tX"), S("projet\tY")}));
    // Nothing changed: the header is left as it is, the comment in its place.
    EXPECT_EQ(fh.Strings(), QStringList({S("auteur=X"),
                                         S("comments=a\x07"
                                           "b"),
                                         S("projet=Y")}));
}

// OK after a real change writes the header, the properties in their order and
// the comment entry last; a header without comment entry gains none while
// nothing is changed.
TEST_F(ProprietesFichier, OKEcritCeQuiAChange)
{
    const struct
    {
        const char *nom;
        QStringList entrees;
        std::function<void(QDialog *)> geste;
        bool change;
        QStringList attendu;
    } cas[] = {
        {"valeur changee",
         fh.Strings(),
         [](QDialog *d) { TaperValeur(Liste(d, "VLEprop"), 1, S("Z")); },
         true,
         {S("auteur=X"), S("projet=Z"),
          S("comments=a\x07"
            "b")}},
        {"commentaire change",
         fh.Strings(),
         [](QDialog *d) {
             Page(d, 0);
             QTest::keyClicks(Commentaire(d), S("c"));
         },
         true,
         {S("auteur=X"), S("projet=Y"),
          S("comments=ca\x07"
            "b")}},
        {"change puis remis",
         fh.Strings(),
         [](QDialog *d) {
             TaperValeur(Liste(d, "VLEprop"), 0, S("W"));
             TaperValeur(Liste(d, "VLEprop"), 0, S("X"));
         },
         false,
         {S("auteur=X"),
          S("comments=a\x07"
            "b"),
          S("projet=Y")}},
        {"sans commentaire, rien change", {S("auteur=X")}, [](QDialog *) {}, false, {S("auteur=X")}},
        {"sans commentaire, valeur changee",
         {S("auteur=X")},
         [](QDialog *d) { TaperValeur(Liste(d, "VLEprop"), 0, S("V")); },
         true,
         {S("auteur=V"), S("comments=")}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TFileHeader entete;
        entete.SetStrings(c.entrees);
        QuandModal<QDialog>(
            [&](QDialog *d) {
                c.geste(d);
                QTest::mouseClick(Bouton(d, "BBok"), Qt::LeftButton);
            },
            QStringLiteral("FPropEdit"));
        EXPECT_EQ(EditerProprietes(entete, QString()), c.change);
        EXPECT_EQ(entete.Strings(), c.attendu);
    }
}

// Edited, saved, and read back from the file.
TEST_F(ProprietesFichier, EditeesEnregistreesEtRelues)
{
    QuandModal<QDialog>(
        [&](QDialog *d) {
            TListeValeurs *l = Liste(d, "VLEprop");
            TaperValeur(l, 0, S("Martin"));
            Ajouter(d, S("formule"));
            TaperValeur(l, 2, S("F = m·g"));
            Page(d, 0);
            QPlainTextEdit *memo = Commentaire(d);
            memo->selectAll();
            QTest::keyClicks(memo, S("cloche n°2"));
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, S("bourdon"));
            EXPECT_FALSE(Bouton(d, "BtAjouter")->isEnabled()); // nothing to add to a memo
            QTest::mouseClick(Bouton(d, "BBok"), Qt::LeftButton);
        },
        QStringLiteral("FPropEdit"));
    EXPECT_TRUE(EditerProprietes(fh, QString()));
    fh.SaveToFile(fichiers.filePath(S("beffroi.TLM")), nullptr);

    TFileHeader relu;
    ASSERT_TRUE(relu.LoadFromFile(fichiers.filePath(S("beffroi.TLM")), nullptr));
    EXPECT_EQ(relu.Strings(), QStringList({S("auteur=Martin"), S("projet=Y"), S("formule=F = m·g"),
                                           S("comments=cloche n°2\x07"
                                             "bourdon")}));
    EXPECT_EQ(relu.GetValeur(S("COMMENTS")), S("cloche n°2\r\nbourdon"));
}

// What is typed or pasted is what the dialog shows, what the header holds
// and what the file gives back: a value's pasted line break is one space
// (its TAB stays: the header keeps it), the no-break spaces of a value and
// of the comment stay, and U+0007, the header's mark of the comment's line
// breaks, is left out of a paste. A value kept the line break, shown as a
// blank and read back as a box; the comment's U+0007 came back as a line
// break, and its no-break spaces as spaces.
TEST_F(ProprietesFichier, CeQuiEstColleOuTapeEstRelu)
{
    QStringList montrees;
    QString commentaire;
    QuandModal<QDialog>(
        [&](QDialog *d) {
            TListeValeurs *l = Liste(d, "VLEprop");
            TaperValeur(l, 0, S("Dupont\r\nfils\tcadet\u0007"));
            TaperValeur(l, 1, S("«\u00a0Beffroi\u00a0»"));
            Page(d, 0);
            QPlainTextEdit *memo = Commentaire(d);
            memo->selectAll();
            QApplication::clipboard()->setText(S("Clocher\u00a0: a\u0007b\r\nc"));
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            montrees = Rangees(l);
            commentaire = TexteDeBoite(memo);
            QTest::mouseClick(Bouton(d, "BBok"), Qt::LeftButton);
        },
        QStringLiteral("FPropEdit"));
    EXPECT_TRUE(EditerProprietes(fh, QString()));
    EXPECT_EQ(montrees, QStringList({S("auteur\tDupont fils\tcadet"), S("projet\t«\u00a0Beffroi\u00a0»")}));
    EXPECT_EQ(commentaire, S("Clocher\u00a0: ab\r\nc"));
    fh.SaveToFile(fichiers.filePath(S("beffroi.TLM")), nullptr);

    TFileHeader relu;
    ASSERT_TRUE(relu.LoadFromFile(fichiers.filePath(S("beffroi.TLM")), nullptr));
    EXPECT_EQ(relu.GetValeur(S("auteur")), S("Dupont fils\tcadet"));
    EXPECT_EQ(relu.GetValeur(S("projet")), S("«\u00a0Beffroi\u00a0»"));
    EXPECT_EQ(relu.GetValeur(NomCommentaires), commentaire);
}

// A refused name: its message, then the input box again with that name;
// the header stays as it was.
TEST_F(ProprietesFichier, NomsRefusesAvecUnMessage)
{
    const struct
    {
        const char *nom, *message;
    } cas[] = {
        {"a=b", "un nom de propriété ne peut pas contenir le signe « = »"},
        {"Comments", "le nom « Comments » est réservé au commentaire du fichier"},
        {"Auteur", "la propriété existe déjà"},
    };
    const QStringList avant = fh.Strings();
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        QString message, nomRepropose;
        int rangees = -1;
        QuandModal<QDialog>(
            [&](QDialog *d) {
                QuandModal<QMessageBox>([&](QMessageBox *b) {
                    message = b->text();
                    QuandModal<QInputDialog>([&](QInputDialog *saisie) {
                        nomRepropose = saisie->textValue();
                        saisie->reject();
                    });
                    b->accept();
                });
                Ajouter(d, S(c.nom));
                rangees = Liste(d, "VLEprop")->rowCount();
                QTest::mouseClick(Bouton(d, "BBok"), Qt::LeftButton);
            },
            QStringLiteral("FPropEdit"));
        EditerProprietes(fh, QString());
        EXPECT_EQ(message, S(c.message));
        EXPECT_EQ(nomRepropose, S(c.nom));
        EXPECT_EQ(rangees, 2);
    }
    EXPECT_EQ(fh.Strings(), avant); // nothing was added: OK changes nothing
}

// Cancel keeps the header; the internal names are a setting of the program,
// stored however the dialog closes, and found again at the next run.
TEST_F(ProprietesFichier, AnnulerGardeLEnTeteEtRangeLesNomsInternes)
{
    const QStringList avant = fh.Strings();
    QuandModal<QDialog>(
        [&](QDialog *d) {
            TaperValeur(Liste(d, "VLEprop"), 0, S("Dupont"));
            Page(d, 2);
            Ajouter(d, S("REF"));
            TaperValeur(Liste(d, "VLEnomsint"), 0, S("référence"));
            EnregistrerImage(d, QStringLiteral("proprietesfichier_nomsinternes"));
            QTest::mouseClick(Bouton(d, "BBann"), Qt::LeftButton);
        },
        QStringLiteral("FPropEdit"));
    EXPECT_FALSE(EditerProprietes(fh, QString()));
    EXPECT_EQ(fh.Strings(), avant);
    EXPECT_EQ(Reglage(QStringLiteral("FPropEdit"), QStringLiteral("HeaderData")), S("REF=référence"));

    LibererFPropEdit();
    Relancer();
    QStringList noms;
    QuandModal<QDialog>(
        [&](QDialog *d) {
            noms = Rangees(Liste(d, "VLEnomsint"));
            d->reject();
        },
        QStringLiteral("FPropEdit"));
    EditerProprietes(fh, QString());
    EXPECT_EQ(noms, QStringList{S("REF\tréférence")});
}

TEST_F(ProprietesFichier, CommentaireEffaceDonneUneEntreeVideALaFin)
{
    QuandModal<QDialog>(
        [&](QDialog *d) {
            Commentaire(d)->clear();
            QTest::mouseClick(Bouton(d, "BBok"), Qt::LeftButton);
        },
        QStringLiteral("FPropEdit"));
    EditerProprietes(fh, QString());
    EXPECT_EQ(fh.Strings(), QStringList({S("auteur=X"), S("projet=Y"), S("comments=")}));
}

TEST_F(ProprietesFichier, SupprimerDemandeConfirmation)
{
    const struct
    {
        QMessageBox::StandardButton reponse;
        QStringList restent;
    } cas[] = {
        {QMessageBox::No, {S("auteur\tX"), S("projet\tY")}},
        {QMessageBox::Yes, {S("projet\tY")}},
    };
    for (const auto &c : cas) {
        QString question;
        QStringList restent;
        QuandModal<QDialog>(
            [&](QDialog *d) {
                TListeValeurs *l = Liste(d, "VLEprop");
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0, 0)).center());
                QuandModal<QMessageBox>([&](QMessageBox *b) {
                    question = b->text();
                    b->button(c.reponse)->click();
                });
                QTest::mouseClick(Bouton(d, "BtSupprimer"), Qt::LeftButton);
                restent = Rangees(l);
                d->reject();
            },
            QStringLiteral("FPropEdit"));
        EditerProprietes(fh, QString());
        EXPECT_EQ(question, S("supprimer la propriété auteur ?"));
        EXPECT_EQ(restent, c.restent);
    }
}

// A character the file cannot hold: a message, and the dialog stays open
// with what was typed.
TEST_F(ProprietesFichier, CaractereNonEnregistrableRefuseALaValidation)
{
    const QStringList avant = fh.Strings();
    QString message;
    bool resteOuvert = false;
    QuandModal<QDialog>(
        [&](QDialog *d) {
            TaperValeur(Liste(d, "VLEprop"), 1, S("Ω-12"));
            QuandModal<QMessageBox>([&](QMessageBox *b) {
                message = b->text();
                b->accept();
            });
            QTest::mouseClick(Bouton(d, "BBok"), Qt::LeftButton);
            resteOuvert = d->isVisible();
            EXPECT_EQ(Rangees(Liste(d, "VLEprop")).value(1), S("projet\tΩ-12"));
            d->reject();
        },
        QStringLiteral("FPropEdit"));
    EXPECT_FALSE(EditerProprietes(fh, QString()));
    EXPECT_TRUE(resteOuvert);
    EXPECT_EQ(message, S("les caractères « Ω » ne peuvent pas être enregistrés dans le fichier"));
    EXPECT_EQ(fh.Strings(), avant);
}
