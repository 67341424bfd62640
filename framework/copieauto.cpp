// The automatic copies: every DelaiSvgAuto minutes, at the next idle moment,
// the open document is written to a copy when its content has changed since
// its last copy, load or save. The copies are never read back; those of a
// run are deleted at its end.
#include "docfich.h"

#include "framework/nomsdocument.h"
#include "utility/listechamps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
    if (!hf.FPathF.isEmpty() && !hf.FLectureSeule && (!hf.FCheminVerrou.isEmpty() || VerrouillerAcces == vfAucun))
        return NomFichierSvg(hf.FPathF);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString nom = hf.FPathF.isEmpty()
                            ? QStringLiteral("non enregistré-") + pid + QLatin1Char('.') + ExtensionFichiers
                            : QFileInfo(hf.FPathF).fileName() + QLatin1Char('-') + pid;
    QDir().mkpath(DossierCopies);
    return AvecSeparateurFinal(DossierCopies) + NomFichierSvg(nom);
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
    if (!m_slsvg.contains(nom))
        m_slsvg << nom;
    TEvtLecEcr e;
    e.PF = nom;
    e.HF = hf;
    e.mode = ModeCopieAuto;
    e.DU = hf->FCompDoUndo;
    try {
        OnEcrire(e);
    } catch (const std::exception &ex) {
        message(QStringLiteral("erreur à la sauvegarde automatique") + CRLF + texteException(ex));
        return;
    }
    // A failed copy says nothing and is tried again at the next tick.
    if (e.ok) {
        hf->FNbModifsFichierSvg = generation;
        hf->FEmpreinteConnue = bool(hf->Empreinte);
        hf->FEmpreinteSvg = empreinte;
    }
}
