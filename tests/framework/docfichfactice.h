#pragma once
// The document manager among fakes: an application whose document is a
// text, dialogs and questions that give queued answers, and a record of
// every event, question and message.
#include "framework/documents/docfich.h"

#include "common/dossiertemp.h"
#include "framework/impression.h"
#include "utility/crc.h"
#include "utility/exception.h"
#include "utility/systeme.h"
#include "utility/textes.h"
#include "utility/verrou.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

// A document of the fake application: its text, and the text as last
// loaded or saved. Its tracker reads modified while they differ, as an edit
// in a form is seen: no change is counted.
struct DocFactice
{
    QString contenu;
    QString contenuDisque;
    TDoUndo du;
    DocFactice()
    {
        du.OnDemandeEtatExt = [this](bool &m) { m = contenu != contenuDisque; };
        du.OnClearModified = [this](TDoUndo &) { contenuDisque = contenu; };
    }
};

class GestionnaireDocuments : public DossierTemp
{
protected:
    static inline const QString Filtre = QStringLiteral("fichiers TLM (*.TLM)|*.TLM|tous fichiers (*.*)|*.*");

    TDocFich df;
    QMenu menuRecents;
    QMenu menuNouveau;
    std::unique_ptr<DocFactice> doc;

    // What happened, in order: "init", "nouveau <name> modele=<template>",
    // "lire <name> <mode>", "ecrire <name> <mode> bak=<backup>"; names
    // relative to the test's folder.
    QStringList journal;
    QStringList messages;
    QStringList etats; // the notes of the status bar, in order (empty: taken away)
    QStringList questions;
    QList<bool> questionsALaSouris;
    int nbMaj = 0;

    // Queued answers.
    std::deque<bool> reponsesOuiNon;
    std::deque<TReponse> reponsesOuiNonAnnuler;
    std::deque<QString> nomsEnregistrement; // empty text: cancelled
    int indexFiltre = 1;
    QString nomOuverture;
    std::optional<TDemandeFichier> demandeEnregistrement;
    std::optional<TDemandeFichier> demandeOuverture;

    // Faults of the fake application.
    bool echecEcriture = false; // the writer fails part-way
    bool echecCopie = false;    // an automatic copy answers ok false
    bool exceptionCopie = false;
    QString refusLecture; // a read answers ok false with this reason
    // State seen at the moment of the write: the files as they were then.
    QByteArray documentAvantEcriture, bakAvantEcriture;

    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        DefinirAttenteVerrou([](int) {});
        DefinirAfficheurMessage([this](const QString &m) { messages << QStringLiteral("(centre) ") + m; });
        df.ExtensionFichiers = QStringLiteral("TLM");
        df.ExtBak = QStringLiteral("+bak");
        df.FiltreFichiers = Filtre;
        df.FormatNouveau = QStringLiteral("Talmir%2.2d");
        df.VerrouillerAcces = vfNomUtil;
        df.MaxHisto = 0;
        df.NomHisto = QStringLiteral("HistoFichiers");
        df.EltMenuRecents = &menuRecents;
        df.EltMenuNouveau = &menuNouveau;
        df.SetDirDossDefaut(dossier.path());
        df.DossierCopies = chemin(QStringLiteral("copies"));
        brancher(df);
    }

    void TearDown() override
    {
        DeverrouillerTousLesAcces();
        DefinirAttenteVerrou({});
        DefinirAfficheurMessage({});
        EXPECT_TRUE(reponsesOuiNon.empty()) << "questions attendues et non posées";
        EXPECT_TRUE(reponsesOuiNonAnnuler.empty()) << "questions attendues et non posées";
        EXPECT_TRUE(nomsEnregistrement.empty()) << "dialogue attendu et non ouvert";
    }

    void brancher(TDocFich &d)
    {
        d.AfficherMessage = [this](const QString &m) { messages << m; };
        d.AfficherEtat = [this](const QString &n) { etats << n; };
        d.QuestionOuiNon = [this](const QString &q, bool souris) {
            questions << q;
            questionsALaSouris << souris;
            if (reponsesOuiNon.empty()) {
                ADD_FAILURE() << "question inattendue : " << q.toStdString();
                return false;
            }
            const bool r = reponsesOuiNon.front();
            reponsesOuiNon.pop_front();
            return r;
        };
        d.QuestionOuiNonAnnuler = [this](const QString &q) {
            questions << q;
            if (reponsesOuiNonAnnuler.empty()) {
                ADD_FAILURE() << "question inattendue : " << q.toStdString();
                return TReponse::Annuler;
            }
            const TReponse r = reponsesOuiNonAnnuler.front();
            reponsesOuiNonAnnuler.pop_front();
            return r;
        };
        d.DialogueOuvrir = [this](const TDemandeFichier &dem) {
            demandeOuverture = dem;
            return nomOuverture;
        };
        d.DialogueEnregistrer = [this](const TDemandeFichier &dem, QString &choisi, int &index) {
            demandeEnregistrement = dem;
            if (nomsEnregistrement.empty()) {
                ADD_FAILURE() << "dialogue d'enregistrement inattendu";
                return false;
            }
            choisi = nomsEnregistrement.front();
            nomsEnregistrement.pop_front();
            index = indexFiltre;
            return !choisi.isEmpty();
        };
        d.OnInit = [this] {
            journal << QStringLiteral("init");
            doc.reset();
        };
        d.OnMaj = [this] { ++nbMaj; };
        d.OnNouveau = [this](TEvtNouveau &e) {
            journal << QStringLiteral("nouveau %1 modele=%2").arg(nom(e.PF), nom(e.PathModele));
            doc = std::make_unique<DocFactice>();
            e.DU = &doc->du;
            e.HF->Empreinte = empreinte();
        };
        d.OnLire = [this](TEvtLecEcr &e) {
            journal << QStringLiteral("lire %1 %2").arg(nom(e.PF)).arg(e.mode);
            doc = std::make_unique<DocFactice>();
            e.DU = &doc->du;
            if (!refusLecture.isEmpty()) {
                e.ok = false;
                e.Message = refusLecture;
                return;
            }
            QFile f(e.PF);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            doc->contenu = doc->contenuDisque = QString::fromUtf8(f.readAll());
            e.HF->Empreinte = empreinte();
        };
        d.OnEcrire = [this](TEvtLecEcr &e) {
            journal << QStringLiteral("ecrire %1 %2 bak=%3").arg(nom(e.PF)).arg(e.mode).arg(nom(e.FichierBak));
            ecrireDocument(e);
        };
    }

    std::function<uint32_t()> empreinte()
    {
        return [this] { return doc ? CalCRCChaine(doc->contenu) : 0u; };
    }

    // The writer as the document file does it, through the safe write that
    // turns the previous file into the backup only once the new one is whole.
    void ecrireDocument(TEvtLecEcr &e)
    {
        ASSERT_TRUE(doc);
        const QByteArray octets = doc->contenu.toUtf8();
        if (e.mode == ModeCopieAuto) {
            if (exceptionCopie)
                throw Exception(QStringLiteral("copie impossible"));
            if (echecCopie) {
                e.ok = false;
                return;
            }
            // As the window's writer: a failure answers ok false with its reason.
            try {
                EcrireFichierSur(e.PF, octets);
            } catch (const Exception &ex) {
                e.ok = false;
                e.Message = ex.Message();
            }
            return;
        }
        documentAvantEcriture = lireChemin(e.PF);
        bakAvantEcriture = lireChemin(e.FichierBak);
        if (echecEcriture)
            throw Exception(QStringLiteral("le disque est plein"));
        // The program's own safe write, with the backup the manager names.
        e.Avertissement = EcrireFichierSur(e.PF, octets, e.FichierBak);
    }

    static QByteArray lireChemin(const QString &c)
    {
        QFile f(c);
        if (c.isEmpty() || !f.open(QIODevice::ReadOnly))
            return QByteArray("(absent)");
        return f.readAll();
    }

    // A path relative to the test's folder.
    QString nom(const QString &c) const
    {
        const QString d = dossier.path() + QLatin1Char('/');
        return c.startsWith(d) ? c.mid(d.size()) : c;
    }

    bool verrouPresent(const QString &nomDocument) const
    {
        return QFileInfo::exists(NomFichierVerrou(chemin(nomDocument)));
    }

    // A document on disk, opened with nothing to ask.
    void ouvrir(const QString &nomDocument, const QByteArray &contenu)
    {
        ecrire(nomDocument, contenu);
        ASSERT_TRUE(df.Ouvrir(chemin(nomDocument)));
        ASSERT_TRUE(doc);
    }

    void editer(const QString &texte)
    {
        ASSERT_TRUE(doc);
        doc->contenu = texte;
    }
};
