// The automatic copies: every DelaiSvgAuto minutes, at the next idle moment,
// the open document is written to a copy when its content has changed since
// its last copy, load or save. The copies are never read back; those of a
// run are held while it lasts and deleted at its end. A copy that another
// program wrote is never overwritten nor deleted: one held by a running
// program is its own, one that nobody holds was left by a program that
// ended abruptly and is announced to the user.
#include "framework/documents/docfich.h"

#include "framework/documents/copiesrestees.h"
#include "framework/documents/nomsdocument.h"
#include "utility/listechamps.h"
#include "utility/textes.h"
#include "utility/verrou.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <optional>

void TDocFich::SetDelaiSvgAuto(int minutes)
{
    m_delaiSvg = minutes;
    DefinirIntervalleSvg(minutes > 0 ? minutes * 60000 : 0);
}

void TDocFich::DefinirIntervalleSvg(int ms)
{
    if (ms > 0)
        m_timer.start(ms);
    else
        m_timer.stop();
}

void TDocFich::topSvg()
{
    m_needSvg = true;
    if (!m_ralenti.isActive())
        m_ralenti.start();
}

void TDocFich::etapeRalenti()
{
    if (m_occupe) {
        // A command is waiting on a lock: try again a little later.
        QTimer::singleShot(1000, this, [this] {
            if (m_needSvg && !m_ralenti.isActive())
                m_ralenti.start();
        });
        return;
    }
    const bool actif = m_timer.isActive();
    m_timer.stop();
    if (m_needSvg) {
        const Occupation occupation(*this);
        sauvegardeAuto(m_ficActif.get());
        m_needSvg = false;
    }
    if (actif)
        m_timer.start();
}

QString TDocFich::nomCopieAuto(const TCtrlFic &hf) const
{
    // A document that this program holds locked has its copy beside it;
    // any other copy goes to the user's data folder under a name of this
    // process, which no other running program writes or deletes.
    QString base;
    if (!hf.FPathF.isEmpty() && !hf.FLectureSeule && (!hf.FCheminVerrou.isEmpty() || VerrouillerAcces == vfAucun)) {
        base = hf.FPathF;
    } else {
        const QString pid = QString::number(QCoreApplication::applicationPid());
        const QString nom = hf.FPathF.isEmpty()
                                ? QStringLiteral("non enregistré-") + pid + QLatin1Char('.') + ExtensionFichiers
                                : QFileInfo(hf.FPathF).fileName() + QLatin1Char('-') + pid;
        QDir().mkpath(DossierCopies);
        base = AvecSeparateurFinal(DossierCopies) + nom;
    }
    // The first name that is this program's copy or that nothing holds yet:
    // a copy left behind (a crash, or a process of that number in an
    // earlier session) keeps its name and its bytes.
    for (int numero = 1;; ++numero) {
        const QString nom = NomFichierSvg(base, numero);
        if (copieANous(nom) || (!QFileInfo(nom).exists() && !QFileInfo(nom).isSymLink()))
            return nom;
    }
}

bool TDocFich::copieANous(const QString &nom) const
{
    const int fd = m_copiesTenues.value(nom, -1);
    struct stat tenue, actuelle;
    return fd >= 0 && ::fstat(fd, &tenue) == 0 && ::lstat(QFile::encodeName(nom).constData(), &actuelle) == 0 &&
           tenue.st_dev == actuelle.st_dev && tenue.st_ino == actuelle.st_ino;
}

void TDocFich::tenirCopie(const QString &nom, int tenue)
{
    // Rewritten, the copy is a new file: the hold moves to it.
    LacherFichier(m_copiesTenues.value(nom, -1));
    m_copiesTenues.insert(nom, tenue >= 0 ? tenue : TenirFichier(nom));
}

void TDocFich::lacherCopies()
{
    for (const int fd : std::as_const(m_copiesTenues))
        LacherFichier(fd);
    m_copiesTenues.clear();
}

void TDocFich::annoncerCopiesRestees(const QString &document)
{
    const QList<CopieRestee> trouvees = document.isEmpty() ? CopiesResteesDuDossier(DossierCopies, m_slsvg)
                                                           : CopiesResteesDuDocument(document, m_slsvg);
    QList<CopieRestee> nouvelles;
    for (const CopieRestee &c : trouvees) {
        const QString cle = c.chemin + QLatin1Char('|') + QString::number(c.ecrite.toMSecsSinceEpoch());
        if (!m_copiesAnnoncees.contains(cle)) {
            m_copiesAnnoncees.insert(cle);
            nouvelles << c;
        }
    }
    if (!nouvelles.isEmpty())
        message(AnnonceCopiesRestees(nouvelles));
}

void TDocFich::sauvegardeAuto(TCtrlFic *hf)
{
    if (!hf || !OnEcrire || (!hf->FCompDoUndo && !hf->Empreinte))
        return;
    const int64_t generation = hf->FCompDoUndo ? hf->FCompDoUndo->NbModifsFichierCumulees() : 0;
    bool aCopier = generation != hf->FNbModifsFichierSvg;
    uint32_t empreinte = 0;
    if (hf->Empreinte) {
        empreinte = hf->Empreinte();
        aCopier = aCopier || !hf->FEmpreinteConnue || empreinte != hf->FEmpreinteSvg;
    }
    if (!aCopier)
        return;
    const QString nom = nomCopieAuto(*hf);
    TEvtLecEcr e;
    e.PF = nom;
    e.HF = hf;
    e.mode = ModeCopieAuto;
    e.DU = hf->FCompDoUndo;
    std::optional<QString> exception;
    // A copy in place is held without a moment's gap: another program
    // would take it for one left behind by a crash.
    TenueApresEcriture tenue(nom);
    try {
        OnEcrire(e);
    } catch (const std::exception &ex) {
        exception = texteException(ex);
    }
    // The name was free or ours: whatever stands there now is this program's.
    if (!m_slsvg.contains(nom) && QFileInfo::exists(nom))
        m_slsvg << nom;
    if (exception) {
        message(QStringLiteral("erreur à la sauvegarde automatique") + CRLF + *exception);
        return;
    }
    if (!e.ok) {
        // Tried again at the next tick. The user, who counts on the copy,
        // is told once, without being interrupted, until a copy succeeds.
        if (!m_echecCopieSignale && AfficherEtat)
            AfficherEtat(QStringLiteral("la copie automatique de secours a échoué : ") +
                         (e.Message.isEmpty() ? nom : e.Message) +
                         QStringLiteral(" ; elle sera réessayée à la prochaine échéance"));
        m_echecCopieSignale = true;
        return;
    }
    tenirCopie(nom, tenue.Prendre());
    if (m_echecCopieSignale && AfficherEtat)
        AfficherEtat(QString());
    m_echecCopieSignale = false;
    hf->FNbModifsFichierSvg = generation;
    hf->FEmpreinteConnue = bool(hf->Empreinte);
    hf->FEmpreinteSvg = empreinte;
}
