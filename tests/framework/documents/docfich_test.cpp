/*
 * Exercises TDocFich, the document manager, through the GestionnaireDocuments fixture: saving with
 * a backup of the previous file, numbering of new documents, opening with a lock, read-only files
 * and folders, save as, and commands that arrive while another is running. Each test first queues
 * the answers the fixture gives to dialogs and questions (reponsesOuiNon, reponsesOuiNonAnnuler,
 * nomsEnregistrement, nomOuverture), then runs one command. It then checks what the fixture
 * recorded (journal, messages, questions) together with the files on disk. AutreProgramme supplies
 * a second, real process that holds a lock, and LectureSeulePourTous makes a file unwritable for
 * every user.
 */
#include "framework/documents/docfich.h"

#include "common/processusfils.h"
#include "framework/docfichfactice.h"

#include <QDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Documents = GestionnaireDocuments;

// Mode 0444 takes write permission from owner, group and others alike. Because ASSERT_EQ sits in a
// void helper, a failed chmod only returns from the helper and the calling test goes on.
void LectureSeulePourTous(const QString &fichier)
{
    // The path goes through QFile::encodeName so the POSIX call gets the local file-name encoding.
    ASSERT_EQ(::chmod(QFile::encodeName(fichier).constData(), 0444), 0);
}

// A second program holding a document open: a process of its own whose
// document manager opens the document (and so locks it) and keeps it open
// until told to end.
class AutreProgramme
{
public:
    // The lambda runs in the child process, so it captures the path by value and builds its own
    // TDocFich, separate from the fixture's df.
    explicit AutreProgramme(const QString &document)
        : m_fils([document](const ProcessusFils::Canal &canal) {
              TDocFich df;
              df.VerrouillerAcces = vfNomUtil;
              // Reading does nothing in the child: only the lock it takes on opening matters to
              // the parent.
              df.OnLire = [](TEvtLecEcr &) {};
              // The answer is 'o' only when the open succeeded and a lock path exists. The && also
              // keeps FicActif() from being used after a failed open.
              const bool ouvert = df.Ouvrir(document) && !df.FicActif()->CheminVerrou().isEmpty();
              canal.Repondre(ouvert ? 'o' : 'n');
              // Blocks here so the lock stays held while the parent runs its checks.
              canal.AttendreOrdre();
              // Closing without the question releases the child's lock.
              df.Fermer(false);
          })
    {
    }
    // Tests assert this before the parent touches the document, so the child's lock is already in
    // place.
    bool Ouvert() const { return m_fils.Reponse() == 'o'; }

private:
    ProcessusFils m_fils;
};

// Appended to the document path to give the whole in-use question. The \r\n breaks and the
// trailing note must match character for character.
const QString QuestionEnCours = QStringLiteral(" :\r\ndocument en cours d'utilisation, ne peut être ouvert\r\n"
                                               "voulez-vous l'ouvrir en lecture seule?\r\n"
                                               "Remarque : vos modifications ne seront pas enregistrées");

} // namespace

// ---- Save under the same name, backup

TEST_F(Documents, EnregistrerRemplaceLaSauvegardeParLeFichierPrecedent)
{
    // An older backup exists, so the test shows it is replaced rather than kept.
    ecrire("a.TLM.bak", "ancienne sauvegarde");
    ouvrir("a.TLM", "version 1");
    editer("version 2");
    ASSERT_TRUE(df.Modified());

    EXPECT_TRUE(df.Enregistrer());

    // The writer is handed the backup name; the manager itself moved nothing before calling it.
    EXPECT_EQ(journal.last(), "ecrire a.TLM 1 bak=a.TLM.bak");
    // The manager moved nothing aside before the write.
    EXPECT_EQ(documentAvantEcriture, "version 1");
    EXPECT_EQ(bakAvantEcriture, "ancienne sauvegarde");
    EXPECT_EQ(lire("a.TLM"), "version 2");
    // After the write, the previous content has taken the old backup's place.
    EXPECT_EQ(lire("a.TLM.bak"), "version 1");
    EXPECT_FALSE(df.Modified());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Documents, UneEcritureQuiEchoueLaisseLesFichiersEtDitPourquoi)
{
    ecrire("a.TLM.bak", "ancienne sauvegarde");
    ouvrir("a.TLM", "version 1");
    editer("version 2");
    // The fixture's writer now fails and reports "le disque est plein".
    echecEcriture = true;

    EXPECT_FALSE(df.Enregistrer());

    // Neither the document nor its backup changes when the write fails.
    EXPECT_EQ(lire("a.TLM"), "version 1");
    EXPECT_EQ(lire("a.TLM.bak"), "ancienne sauvegarde");
    EXPECT_EQ(messages, QStringList{"le disque est plein"});
    EXPECT_TRUE(df.Modified());
    EXPECT_EQ(df.PathFichier(), chemin("a.TLM"));
    // The document keeps its path, so its lock stays too.
    EXPECT_TRUE(verrouPresent("a.TLM"));
    // Closing still asks: nothing is lost.
    reponsesOuiNonAnnuler = {TReponse::Annuler};
    // The document is still modified, so closing asks again; Annuler keeps it open.
    EXPECT_FALSE(df.Fermer(true));
    EXPECT_TRUE(df.DocActif());
}

// A leftover backup that cannot be replaced (here a folder of that name) no
// longer blocks every save: the document is saved, the user is told why it
// has no backup, and the document is no longer modified.
TEST_F(Documents, UneSauvegardeImpossibleNEmpechePasLEnregistrement)
{
    ouvrir("a.TLM", "version 1");
    // The folder is made after opening, so only the backup step meets it.
    ASSERT_TRUE(QDir(dossier.path()).mkdir("a.TLM.bak"));
    editer("version 2");
    EXPECT_TRUE(df.Enregistrer());
    EXPECT_EQ(lire("a.TLM"), "version 2");
    EXPECT_TRUE(QFileInfo(chemin("a.TLM.bak")).isDir());
    EXPECT_FALSE(df.Modified());
    // The message has three parts: where the backup failed, why it failed, and the fact that the
    // document was saved anyway.
    EXPECT_EQ(messages, QStringList{"erreur à la création du bak de " + chemin("a.TLM") +
                                    "\r\nla copie de sauvegarde « " + chemin("a.TLM.bak") +
                                    " » n'a pu être faite : c'est un dossier\r\nle document est enregistré, sans "
                                    "copie de sauvegarde du fichier précédent"});
    // The next save says it again: the backup is still missing.
    editer("version 3");
    EXPECT_TRUE(df.Enregistrer());
    // Each save tries the backup again and reports it again, one message per save.
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(lire("a.TLM"), "version 3");
}

TEST_F(Documents, SansFichierPrecedentPasDeSauvegarde)
{
    ouvrir("a.TLM", "version 1");
    QFile::remove(chemin("a.TLM")); // removed behind the program's back
    editer("version 2");
    EXPECT_TRUE(df.Enregistrer());
    // There is no previous file to back up, so the backup name passed to the writer is empty.
    EXPECT_EQ(journal.last(), "ecrire a.TLM 1 bak=");
    EXPECT_EQ(lire("a.TLM"), "version 2");
    EXPECT_FALSE(QFileInfo::exists(chemin("a.TLM.bak")));
}

TEST_F(Documents, UnFichierDevenuLectureSeuleNEstPasRemplaceMaisProposeUnAutreNom)
{
    ouvrir("a.TLM", "version 1");
    editer("version 2");
    // Made read-only while the document is open and locked.
    LectureSeulePourTous(chemin("a.TLM"));

    // No: nothing written.
    reponsesOuiNon = {false};
    // No to the question returns false and leaves the file and the modified state as they were.
    EXPECT_FALSE(df.Enregistrer());
    EXPECT_EQ(questions.last(), chemin("a.TLM") + " :\r\nle fichier est en lecture seule, il ne peut être remplacé\r\n"
                                                  "voulez-vous l'enregistrer sous un autre nom?");
    EXPECT_EQ(lire("a.TLM"), "version 1");
    EXPECT_TRUE(df.Modified());

    // Yes: the save dialog.
    reponsesOuiNon = {true};
    nomsEnregistrement = {chemin("b")};
    EXPECT_TRUE(df.Enregistrer());
    // The typed name "b" becomes b.tlm. A new name gets no backup.
    EXPECT_EQ(journal.last(), "ecrire b.tlm 2 bak=");
    EXPECT_EQ(lire("a.TLM"), "version 1");
    EXPECT_EQ(lire("b.tlm"), "version 2");
    EXPECT_EQ(df.PathFichier(), chemin("b.tlm"));
}

// ---- New

TEST_F(Documents, NouveauProposeTalmir01DansLeDossierParDefaut)
{
    ASSERT_TRUE(df.Nouveau());
    // A new document is proposed as Talmir01.TLM with an empty template, and nothing is written
    // yet.
    EXPECT_EQ(journal, QStringList{"nouveau Talmir01.TLM modele="});
    EXPECT_TRUE(df.DocNouveau());
    EXPECT_TRUE(df.PathFichier().isEmpty());
    EXPECT_FALSE(df.Modified());

    editer("mon calcul");
    // The answer the fixture gives to the save dialog, which opens because the document has no
    // file.
    nomsEnregistrement = {chemin("Essai1")};
    EXPECT_TRUE(df.Enregistrer());

    ASSERT_TRUE(demandeEnregistrement);
    // The dialog's Dossier is the folder without a trailing slash; the open dialog's Dossier below
    // has one.
    EXPECT_EQ(demandeEnregistrement->Dossier, dossier.path());
    EXPECT_EQ(demandeEnregistrement->NomFichier, "Talmir01.TLM");
    EXPECT_EQ(demandeEnregistrement->Filtre, Filtre);
    EXPECT_EQ(demandeEnregistrement->ExtensionDefaut, "TLM");
    EXPECT_EQ(demandeEnregistrement->Titre, "enregistrer le document");
    // A typed name without extension gets ".tlm"; the rest keeps its case.
    EXPECT_EQ(journal.last(), "ecrire Essai1.tlm 2 bak=");
    EXPECT_EQ(lire("Essai1.tlm"), "mon calcul");
    EXPECT_EQ(df.PathFichier(), chemin("Essai1.tlm"));
    EXPECT_FALSE(df.DocNouveau());
    EXPECT_FALSE(df.Modified());
    EXPECT_TRUE(verrouPresent("Essai1.tlm"));
    // Only a successful save puts the document in the recent list.
    EXPECT_EQ(df.Recents(), QStringList{chemin("Essai1.tlm")});
}

TEST_F(Documents, NumerosDesNouveauxDocuments)
{
    ASSERT_TRUE(df.Nouveau());
    ASSERT_TRUE(df.Nouveau());
    ecrire("Talmir03.TLM", "");
    ASSERT_TRUE(df.Nouveau());
    // Each Nouveau closes the previous document (the "init" entries). Talmir03.TLM already exists
    // on disk, so the third gets 04: the numbers run 01, 02, 04.
    EXPECT_EQ(journal, (QStringList{"nouveau Talmir01.TLM modele=", "init", "nouveau Talmir02.TLM modele=", "init",
                                    "nouveau Talmir04.TLM modele="}));
}

TEST_F(Documents, NouveauDemandeDEnregistrerUnDocumentModifie)
{
    ouvrir("a.TLM", "version 1");
    editer("version 2");
    // The cases run in order on the same document, since Annuler leaves it open and modified for
    // the Oui case.
    const struct
    {
        TReponse reponse;
        bool nouveau;
        const char *contenu;
    } cas[] = {
        {TReponse::Annuler, false, "version 1"},
        {TReponse::Oui, true, "version 2"},
    };
    for (const auto &c : cas) {
        reponsesOuiNonAnnuler = {c.reponse};
        // Annuler makes Nouveau return false and keeps v1 on disk; Oui saves v2, then creates the
        // new document.
        EXPECT_EQ(df.Nouveau(), c.nouveau);
        EXPECT_EQ(lire("a.TLM"), c.contenu);
    }
    // Note the space before the first \r\n, unlike the other questions.
    EXPECT_EQ(questions.first(), chemin("a.TLM") + " : \r\n  les modifications de ce document ne sont pas "
                                                   "enregistrées ;\r\n  faut-il les enregistrer ?");
    // After Oui, a.TLM has been closed, so its lock is gone.
    EXPECT_FALSE(verrouPresent("a.TLM"));
}

TEST_F(Documents, EnregistrerNouveauDemandeUnNomToutDeSuite)
{
    // With EnregistrerNouveau, Nouveau opens the save dialog at once, using TitDialEnr as its
    // title.
    df.EnregistrerNouveau = true;
    df.TitDialEnr = "enregistrer le calcul";
    nomsEnregistrement = {chemin("Clocher")};
    EXPECT_TRUE(df.Nouveau());
    EXPECT_EQ(journal, (QStringList{"nouveau Talmir01.TLM modele=", "ecrire Clocher.tlm 2 bak="}));
    EXPECT_EQ(demandeEnregistrement->Titre, "enregistrer le calcul");
    EXPECT_EQ(df.PathFichier(), chemin("Clocher.tlm"));

    // Cancelled: the new document stays, untitled.
    nomsEnregistrement = {QString()};
    // A cancelled dialog makes Nouveau return false, yet the untitled document remains active.
    EXPECT_FALSE(df.Nouveau());
    EXPECT_TRUE(df.DocNouveau());
}

TEST_F(Documents, UnNouveauRefuseNeLaissePasDeDocument)
{
    // The handler builds a document and then refuses it with e.ok = false.
    df.OnNouveau = [this](TEvtNouveau &e) {
        journal << "nouveau";
        doc = std::make_unique<DocFactice>();
        e.ok = false;
    };
    EXPECT_FALSE(df.Nouveau());
    EXPECT_FALSE(df.DocActif());
    // The refusal is followed by "init" and leaves no active document.
    EXPECT_EQ(journal, (QStringList{"nouveau", "init"})); // the window drops what it built
}

// ---- Open, locks

TEST_F(Documents, OuvrirVerrouilleEtFermerRelache)
{
    ouvrir("Beffroi.TLM", "x");
    // Opening reads once and writes nothing.
    EXPECT_EQ(journal, QStringList{"lire Beffroi.TLM 0"});
    EXPECT_TRUE(verrouPresent("Beffroi.TLM"));
    EXPECT_FALSE(df.LectureSeule());
    // CheminVerrou reports the document's own path, which verrouPresent checks is locked.
    EXPECT_EQ(df.FicActif()->CheminVerrou(), chemin("Beffroi.TLM"));

    // Not modified: no question.
    EXPECT_TRUE(df.Fermer(true));
    // Closing an unmodified document only resets the window ("init").
    EXPECT_EQ(journal.last(), "init");
    EXPECT_FALSE(verrouPresent("Beffroi.TLM"));
    EXPECT_FALSE(df.DocActif());
}

TEST_F(Documents, FermerUnDocumentModifie)
{
    const struct
    {
        TReponse reponse;
        bool ferme;
        const char *contenu;
    } cas[] = {
        {TReponse::Annuler, false, "v1"},
        {TReponse::Non, true, "v1"},
        {TReponse::Oui, true, "v2"},
    };
    // Each case reopens a fresh v1 and edits it. The final Fermer(false) closes whatever a case
    // left open, so the next case starts clean.
    for (const auto &c : cas) {
        ouvrir("a.TLM", "v1");
        editer("v2");
        reponsesOuiNonAnnuler = {c.reponse};
        EXPECT_EQ(df.Fermer(true), c.ferme);
        EXPECT_EQ(df.DocActif(), !c.ferme);
        EXPECT_EQ(verrouPresent("a.TLM"), !c.ferme);
        EXPECT_EQ(lire("a.TLM"), c.contenu);
        df.Fermer(false);
    }
}

TEST_F(Documents, DeuxProgrammesOuvrentUnDocument)
{
    ecrire("partage.TLM", "contenu");
    AutreProgramme autre(chemin("partage.TLM"));
    ASSERT_TRUE(autre.Ouvert());
    // The other program's lock file is saved here so the test can later show it was never touched.
    const QByteArray verrouDeLAutre = lire("partage.~tlm");

    // No: nothing is opened.
    reponsesOuiNon = {false};
    // No to the in-use question: Ouvrir fails before any read, so the journal stays empty.
    EXPECT_FALSE(df.Ouvrir(chemin("partage.TLM")));
    EXPECT_EQ(questions, QStringList{chemin("partage.TLM") + QuestionEnCours});
    EXPECT_EQ(questionsALaSouris, QList<bool>{false}); // centred: it may come before any window shows
    EXPECT_TRUE(journal.isEmpty());

    // Yes: opened read-only, without a lock; Save goes through Save as.
    reponsesOuiNon = {true};
    ASSERT_TRUE(df.Ouvrir(chemin("partage.TLM")));
    // Yes opens the document without a lock, so the other program's lock keeps its content.
    EXPECT_EQ(journal, QStringList{"lire partage.TLM 4"});
    EXPECT_TRUE(df.LectureSeule());
    EXPECT_TRUE(df.FicActif()->CheminVerrou().isEmpty());
    EXPECT_EQ(lire("partage.~tlm"), verrouDeLAutre);
    editer("mes modifications");
    // An empty name is a cancelled dialog. Enregistrer on a read-only document goes through the
    // save dialog, which the test checks was shown.
    nomsEnregistrement = {QString()};
    EXPECT_FALSE(df.Enregistrer());
    EXPECT_TRUE(demandeEnregistrement.has_value());
    EXPECT_EQ(lire("partage.TLM"), "contenu");

    // Save as onto the document held by the other program: refused, nothing written.
    nomsEnregistrement = {chemin("partage.TLM")};
    reponsesOuiNon = {true}; // replace it?
    // The replace question is answered Yes, but the other program's lock still refuses the write.
    EXPECT_FALSE(df.EnregistrerSous());
    EXPECT_EQ(messages.last(), chemin("partage.TLM") + " :\r\ndocument en cours d'utilisation, ne peut être remplacé");
    EXPECT_EQ(lire("partage.TLM"), "contenu");
    EXPECT_TRUE(df.Modified());
    df.Fermer(false);
    EXPECT_EQ(lire("partage.~tlm"), verrouDeLAutre); // the other program's lock is untouched
}

// A folder where the lock cannot be made is no "document en cours
// d'utilisation": the user reads the folder's own reason, opens the document
// read-only if he wishes, and is told why a save as there cannot be made.
// A lock held by another program is still a document in use (above).
TEST_F(Documents, UnVerrouImpossibleNEstPasUnDocumentEnCours)
{
    // Builds the expected reason from the lock-file name that NomFichierVerrou gives for the
    // document and the cause reported by the system.
    const auto raison = [this](const char *document, const char *cause) {
        return QStringLiteral("son verrou « ") + NomFichierVerrou(chemin(document)) +
               QStringLiteral(" » ne peut être créé (") + QString::fromUtf8(cause) + QLatin1Char(')');
    };
    // A missing folder, for every user.
    ouvrir("a.TLM", "v1");
    editer("v2");
    // The target folder does not exist, so no lock can be created there.
    nomsEnregistrement = {chemin("absent/b.TLM")};
    EXPECT_FALSE(df.EnregistrerSous());
    EXPECT_EQ(messages, QStringList{chemin("absent/b.TLM") + " :\r\nle document ne peut être enregistré ici : " +
                                    raison("absent/b.TLM", "fichier ou dossier introuvable")});
    EXPECT_TRUE(df.Modified());
    // The document is closed without the question so the read-only part starts with nothing open.
    df.Fermer(false);

    // A read-only folder, as an ordinary user (root writes everywhere).
    if (::geteuid() == 0)
        GTEST_SKIP() << "needs a user that a folder of mode 555 refuses";
    ASSERT_TRUE(QDir(dossier.path()).mkdir("protege"));
    ecrire("protege/c.TLM", "contenu");
    // Mode 0555 is set after c.TLM is written, so the file can be read but no lock can be created
    // beside it.
    ASSERT_EQ(::chmod(QFile::encodeName(chemin("protege")).constData(), 0555), 0);
    reponsesOuiNon = {true};
    ASSERT_TRUE(df.Ouvrir(chemin("protege/c.TLM")));
    EXPECT_EQ(questions.last(), chemin("protege/c.TLM") + " :\r\nce document ne peut être verrouillé : " +
                                    raison("protege/c.TLM", "le dossier est protégé en écriture") +
                                    "\r\nvoulez-vous l'ouvrir en lecture seule?\r\n"
                                    "Remarque : vos modifications ne seront pas enregistrées");
    // The question gives the folder's reason and never the in-use wording.
    EXPECT_FALSE(questions.last().contains("en cours d'utilisation"));
    EXPECT_TRUE(df.LectureSeule());
    EXPECT_EQ(journal.last(), "lire protege/c.TLM 4");
    editer("modifié");
    nomsEnregistrement = {chemin("protege/d.TLM")};
    // Save as into the same protected folder fails with that folder's reason.
    EXPECT_FALSE(df.EnregistrerSous());
    EXPECT_EQ(messages.last(), chemin("protege/d.TLM") + " :\r\nle document ne peut être enregistré ici : " +
                                   raison("protege/d.TLM", "le dossier est protégé en écriture"));
    EXPECT_FALSE(messages.last().contains("en cours d'utilisation"));
    // Closing first, then the permission is put back so the temporary folder can be removed.
    df.Fermer(false);
    ::chmod(QFile::encodeName(chemin("protege")).constData(), 0755);
}

TEST_F(Documents, UnFichierEnLectureSeuleSOuvreSansVerrou)
{
    // No, then Yes, each on a freshly written file. The permissions are restored at the end of
    // each pass because ecrire needs a writable file.
    for (const bool oui : {false, true}) {
        ecrire("protege.TLM", "contenu");
        LectureSeulePourTous(chemin("protege.TLM"));
        reponsesOuiNon = {oui};
        EXPECT_EQ(df.Ouvrir(chemin("protege.TLM")), oui);
        // This question differs from the in-use and lock-failure ones and names no path.
        EXPECT_EQ(questions.last(), "le fichier est en lecture seule, ouvrir quand même?");
        EXPECT_EQ(questionsALaSouris.last(), false);
        EXPECT_FALSE(verrouPresent("protege.TLM"));
        if (oui) {
            EXPECT_EQ(journal.last(), "lire protege.TLM 4");
            EXPECT_TRUE(df.LectureSeule());
            nomsEnregistrement = {QString()};
            EXPECT_FALSE(df.Enregistrer()); // through Save as
            EXPECT_TRUE(demandeEnregistrement.has_value());
        } else {
            EXPECT_TRUE(journal.isEmpty());
        }
        df.Fermer(false);
        QFile::setPermissions(chemin("protege.TLM"), QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(Documents, UneLectureRefuseeNOuvreRienEtRelacheLeVerrou)
{
    ecrire("a.TLM", "x");
    // The fixture's read handler now refuses with this message.
    refusLecture = "le fichier est illisible";
    EXPECT_FALSE(df.Ouvrir(chemin("a.TLM")));
    // The read is tried and then undone by "init", without a lock or a recent entry being kept.
    EXPECT_EQ(journal, (QStringList{"lire a.TLM 0", "init"}));
    EXPECT_EQ(messages, QStringList{"le fichier est illisible"});
    EXPECT_FALSE(verrouPresent("a.TLM"));
    EXPECT_FALSE(df.DocActif());
    EXPECT_TRUE(df.Recents().isEmpty());

    refusLecture.clear();
    // An exception thrown while reading is shown as a message, and the lock is released just the
    // same.
    df.OnLire = [](TEvtLecEcr &) { throw Exception("lecture interrompue"); };
    EXPECT_FALSE(df.Ouvrir(chemin("a.TLM")));
    EXPECT_EQ(messages.last(), "lecture interrompue");
    EXPECT_FALSE(verrouPresent("a.TLM"));
}

TEST_F(Documents, OuvrirParLeDialogue)
{
    ecrire("a.TLM", "x");
    // The path the fixture returns from the open dialog.
    nomOuverture = chemin("a.TLM");
    EXPECT_TRUE(df.Ouvrir());
    ASSERT_TRUE(demandeOuverture);
    EXPECT_EQ(demandeOuverture->Dossier, dossier.path() + "/");
    EXPECT_EQ(demandeOuverture->Titre, "ouvrir le document");
    EXPECT_EQ(demandeOuverture->Filtre, Filtre);
    EXPECT_EQ(df.PathFichier(), chemin("a.TLM"));

    // Cancelled: the previous document is closed all the same.
    nomOuverture.clear();
    // The previous document is closed before the dialog, so cancelling leaves no document at all.
    EXPECT_FALSE(df.Ouvrir());
    EXPECT_FALSE(df.DocActif());
    EXPECT_FALSE(verrouPresent("a.TLM"));
}

TEST_F(Documents, UnFichierAbsentOuUnDossierNOuvreRien)
{
    // A folder whose name looks like a document's.
    QDir(dossier.path()).mkdir("dossier.TLM");
    for (const char *n : {"absent.TLM", "dossier.TLM"}) {
        // Neither a missing file nor a folder produces a read, a message or a question.
        EXPECT_FALSE(df.Ouvrir(chemin(n)));
        EXPECT_TRUE(journal.isEmpty());
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_TRUE(questions.isEmpty());
    }
}

// ---- Save as

TEST_F(Documents, EnregistrerSousSurUnFichierExistantRefuseNeChangeRien)
{
    ecrire("autre.TLM", "l'autre");
    ouvrir("a.TLM", "v1");
    editer("v2");
    // No to the replace question.
    reponsesOuiNon = {false};
    nomsEnregistrement = {chemin("autre.TLM")};
    EXPECT_FALSE(df.EnregistrerSous());
    EXPECT_EQ(questions,
              QStringList{chemin("autre.TLM") + " :\r\n ce fichier existe déjà ; voulez-vous le remplacer?"});
    // Only the original read is in the journal: nothing was written.
    EXPECT_EQ(journal, QStringList{"lire a.TLM 0"}); // nothing written
    EXPECT_EQ(lire("autre.TLM"), "l'autre");
    EXPECT_FALSE(verrouPresent("autre.TLM"));
    EXPECT_EQ(df.PathFichier(), chemin("a.TLM"));
    EXPECT_TRUE(df.Modified());
    EXPECT_TRUE(verrouPresent("a.TLM"));
}

TEST_F(Documents, EnregistrerSousRemplaceUnFichierAccepte)
{
    ecrire("autre.TLM", "l'autre");
    ouvrir("a.TLM", "v1");
    editer("v2");
    reponsesOuiNon = {true};
    nomsEnregistrement = {chemin("autre.TLM")};
    EXPECT_TRUE(df.EnregistrerSous());
    // The replaced file gets no backup: bak= is empty.
    EXPECT_EQ(journal.last(), "ecrire autre.TLM 2 bak=");
    EXPECT_EQ(lire("autre.TLM"), "v2");
    EXPECT_EQ(lire("a.TLM"), "v1");
    // The lock follows the document.
    EXPECT_TRUE(verrouPresent("autre.TLM"));
    EXPECT_FALSE(verrouPresent("a.TLM"));
    // The newest document comes first in the recent list.
    EXPECT_EQ(df.Recents(), (QStringList{chemin("autre.TLM"), chemin("a.TLM")}));
}

TEST_F(Documents, EnregistrerSousRefuseUnFichierEnLectureSeule)
{
    ecrire("protege.TLM", "protégé");
    LectureSeulePourTous(chemin("protege.TLM"));
    ouvrir("a.TLM", "v1");
    editer("v2");
    nomsEnregistrement = {chemin("protege.TLM")};
    // A read-only target is refused with a message and no question.
    EXPECT_FALSE(df.EnregistrerSous());
    EXPECT_EQ(messages,
              QStringList{chemin("protege.TLM") + " :\r\nle fichier est en lecture seule, il ne peut être remplacé"});
    EXPECT_EQ(lire("protege.TLM"), "protégé");
    EXPECT_FALSE(verrouPresent("protege.TLM"));
}

TEST_F(Documents, EnregistrerSousQuiEchoueGardeLAncienVerrouEtRendLeNouveau)
{
    ouvrir("a.TLM", "v1");
    editer("v2");
    echecEcriture = true;
    nomsEnregistrement = {chemin("b.TLM")};
    // When save as fails, the new lock is given back and the old one kept.
    EXPECT_FALSE(df.EnregistrerSous());
    EXPECT_EQ(messages, QStringList{"le disque est plein"});
    EXPECT_TRUE(verrouPresent("a.TLM"));
    EXPECT_FALSE(verrouPresent("b.TLM"));
    EXPECT_EQ(df.PathFichier(), chemin("a.TLM"));
    EXPECT_TRUE(df.Modified());
    // The failed write leaves no b.TLM behind.
    EXPECT_FALSE(QFileInfo::exists(chemin("b.TLM")));
}

TEST_F(Documents, EnregistrerSousSonPropreNomEstUnEnregistrement)
{
    ouvrir("a.TLM", "v1");
    editer("v2");
    nomsEnregistrement = {chemin("a.TLM")};
    // Saving as under its own name counts as a plain save: there is a backup and no replace
    // question.
    EXPECT_TRUE(df.EnregistrerSous());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(journal.last(), "ecrire a.TLM 1 bak=a.TLM.bak");
    EXPECT_EQ(lire("a.TLM"), "v2");
    EXPECT_EQ(lire("a.TLM.bak"), "v1");
    EXPECT_TRUE(verrouPresent("a.TLM"));
}

TEST_F(Documents, UnDocumentLectureSeuleEnregistreSousUnNouveauNomLeDevientPleinement)
{
    ecrire("protege.TLM", "v1");
    LectureSeulePourTous(chemin("protege.TLM"));
    reponsesOuiNon = {true};
    ASSERT_TRUE(df.Ouvrir(chemin("protege.TLM")));
    editer("v2");
    nomsEnregistrement = {chemin("copie")};
    // Enregistrer on the read-only document goes to the save dialog, and the new name gets a lock.
    EXPECT_TRUE(df.Enregistrer());
    EXPECT_EQ(journal.last(), "ecrire copie.tlm 2 bak=");
    EXPECT_TRUE(verrouPresent("copie.tlm"));
    EXPECT_FALSE(df.LectureSeule());

    // Its next save is under its own name; closing releases the new lock.
    editer("v3");
    EXPECT_TRUE(df.Enregistrer());
    // The document now has its own file, so the next save makes a backup.
    EXPECT_EQ(journal.last(), "ecrire copie.tlm 1 bak=copie.tlm.bak");
    EXPECT_TRUE(df.Fermer(true));
    EXPECT_FALSE(verrouPresent("copie.tlm"));
}

TEST_F(Documents, LesDossiersGardentLeurCasse)
{
    QDir(dossier.path()).mkdir("Calculs");
    ASSERT_TRUE(df.Nouveau());
    editer("x");
    nomsEnregistrement = {chemin("Calculs/Beffroi")};
    EXPECT_TRUE(df.Enregistrer());
    // Only the added extension is lowercase; the folder and the typed name keep their case.
    EXPECT_EQ(df.PathFichier(), chemin("Calculs/Beffroi.tlm"));
    EXPECT_EQ(lire("Calculs/Beffroi.tlm"), "x");
}

// ---- Commands that arrive while another runs

TEST_F(Documents, UneCommandePendantUneAutreEstIgnoree)
{
    ecrire("a.TLM", "x");
    // Starts true, so a false afterwards proves Nouveau was called and refused.
    bool nouveauPendantLecture = true;
    // Nouveau is tried from inside the read, then the handler builds the document the read needs.
    df.OnLire = [&](TEvtLecEcr &e) {
        nouveauPendantLecture = df.Nouveau();
        doc = std::make_unique<DocFactice>();
        e.DU = &doc->du;
    };
    EXPECT_TRUE(df.Ouvrir(chemin("a.TLM")));
    EXPECT_FALSE(nouveauPendantLecture);
    EXPECT_EQ(df.PathFichier(), chemin("a.TLM"));
    // The refused Nouveau used no number.
    EXPECT_EQ(df.NumNouveau(), 0);
}
