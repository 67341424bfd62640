// Where the questions about a document's lock open: centred on the screen,
// whether the main window is already shown or the document is opened as the
// program starts, before it shows.
#include "framework/fenetre/fbasem2.h"

#include "common/processusfils.h"
#include "framework/documents/docfich.h"
#include "framework/ecran/messages.h"
#include "framework/fenetrelancee.h"
#include "framework/fenetretest.h"
#include "framework/modaux.h"
#include "utility/verrou.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <memory>

namespace {

class QuestionsVerrou : public FenetreLancee
{
protected:
    void SetUp() override
    {
        FenetreLancee::SetUp();
        InstallerApplicationFactice();
        DefinirAttenteVerrou([](int) {}); // the attempts on a held lock wait for nothing
    }
    void TearDown() override
    {
        FenetreLancee::TearDown();
        DefinirAttenteVerrou({});
    }
};

} // namespace

TEST_F(QuestionsVerrou, CentreesSurLEcranAvantEtApresLAffichage)
{
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    const struct
    {
        const char *nom;
        bool fenetreMontree;
        bool verrouTenu; // else the lock cannot be made: a folder in its place
        const char *raison;
    } cas[] = {
        {"au démarrage, tenu", false, true, "document en cours d'utilisation, ne peut être ouvert"},
        {"au démarrage, impossible", false, false, "ce document ne peut être verrouillé"},
        {"fenêtre montrée, tenu", true, true, "document en cours d'utilisation, ne peut être ouvert"},
        {"fenêtre montrée, impossible", true, false, "ce document ne peut être verrouillé"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        QDir d(dossier.path());
        const QString sousDossier = QString::fromUtf8(c.nom).replace(' ', '_').remove(',');
        ASSERT_TRUE(d.mkdir(sousDossier));
        const QString doc = chemin(sousDossier + "/Beffroi.TLM");
        EcrireDocument(doc, QStringLiteral("mémo"), {{QStringLiteral("bourdon"), QStringLiteral("2")}});
        std::unique_ptr<ProcessusFils> autre;
        if (c.verrouTenu) {
            autre = std::make_unique<ProcessusFils>([doc](const ProcessusFils::Canal &canal) {
                canal.Repondre(VerrouillerAccesAuFichier(doc, 2) ? 'o' : 'n');
                canal.AttendreOrdre();
            });
            ASSERT_EQ(autre->Reponse(), 'o');
        } else {
            ASSERT_TRUE(d.mkdir(sousDossier + "/beffroi.~tlm"));
        }

        QString texte;
        QRect cadre;
        bool principaleVisible = true;
        QuandModal<QMessageBox>([&](QMessageBox *b) {
            texte = b->text();
            cadre = b->frameGeometry();
            principaleVisible = f && f->isVisible();
            b->button(QMessageBox::No)->click();
        });
        if (c.fenetreMontree) {
            auto fenetre = std::make_unique<TFBaseM2>();
            fenetre->DebutAppli(QStringList{});
            montrer(std::move(fenetre));
            // In a corner of the screen, the mouse over it: neither a box
            // centred over the window nor one at the mouse is at the centre.
            f->setGeometry(ecran.left() + 40, ecran.top() + 40, 500, 350);
            attendre();
            QCursor::setPos(f->frameGeometry().topLeft() + QPoint(30, 30));
            f->DF->Ouvrir(doc);
        } else {
            auto fenetre = std::make_unique<TFBaseM2>();
            fenetre->DebutAppli({doc});
            montrer(std::move(fenetre));
        }
        EXPECT_TRUE(texte.contains(QString::fromUtf8(c.raison))) << texte.toStdString();
        EXPECT_EQ(principaleVisible, c.fenetreMontree);
        EXPECT_LE((cadre.center() - ecran.center()).manhattanLength(), 4)
            << cadre.x() << "," << cadre.y() << " " << cadre.width() << "x" << cadre.height();
        if (autre)
            autre->Finir('f');
        f->close();
        f.reset();
    }
}

// Saved under a name another program holds: the refusal too is centred on the
// screen, not over the window nor at the mouse.
TEST_F(QuestionsVerrou, LeRefusDEnregistrerSousUnNomTenuEstCentre)
{
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    const QString tenu = chemin("Tenu.TLM");
    ProcessusFils autre([tenu](const ProcessusFils::Canal &canal) {
        canal.Repondre(VerrouillerAccesAuFichier(tenu, 2) ? 'o' : 'n');
        canal.AttendreOrdre();
    });
    ASSERT_EQ(autre.Reponse(), 'o');
    auto fenetre = std::make_unique<TFBaseM2>();
    fenetre->DebutAppli(QStringList{});
    montrer(std::move(fenetre));
    f->setGeometry(ecran.left() + 40, ecran.top() + 40, 500, 350);
    attendre();
    QCursor::setPos(f->frameGeometry().topLeft() + QPoint(30, 30));
    f->Menus.AcFichNv->trigger();
    attendre();
    DefinirAfficheurMessage(&AfficherMessageCentre); // the box the program shows

    QString texte;
    QRect cadre;
    RepondreFichier(tenu);
    QuandModal<QMessageBox>([&](QMessageBox *b) {
        texte = b->text();
        cadre = b->frameGeometry();
        b->button(QMessageBox::Ok)->click();
    });
    f->Menus.AcFichEnrSous->trigger();
    attendre();
    EXPECT_TRUE(texte.endsWith("document en cours d'utilisation, ne peut être remplacé")) << texte.toStdString();
    EXPECT_LE((cadre.center() - ecran.center()).manhattanLength(), 4)
        << cadre.x() << "," << cadre.y() << " " << cadre.width() << "x" << cadre.height();
    EXPECT_FALSE(QFile::exists(tenu));
    autre.Finir('f');
}
