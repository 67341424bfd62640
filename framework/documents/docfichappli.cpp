// The document manager at the start and at the end of the program.
#include "framework/documents/docfich.h"

#include "framework/documents/lignecommande.h"
#include "framework/documents/nomsdocument.h"
#include "utility/lecteurs.h"
#include "utility/systeme.h"
#include "utility/winreg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

void TDocFich::DebutAppli(QChar modeInstance)
{
    DebutAppli(modeInstance, QCoreApplication::arguments().mid(1));
}

void TDocFich::DebutAppli(QChar /*modeInstance*/, const QStringList &parametres)
{
    const TLigneCommande lc = LireLigneCommande(parametres);
    m_paramsLC = lc.ParamsLC;
    m_fichierAOuvrir = lc.FichierAOuvrir;
    m_dirAppli = RepertoireAppli();
    m_dirInitial = AvecSeparateurFinal(RepertoireCourant());
    m_dirTemp = AvecSeparateurFinal(QDir::tempPath());
    if (!Trim(NomFicAide).isEmpty())
        m_fichierAide = RepertoireAppli() + Trim(NomFicAide);
    m_configActive = 0;
    if (CompWinReg) {
        m_configActive = lc.Config;
        CompWinReg->ChargeReg(m_configActive);
    }
    CreerSousMenuNouveau();
    if (OnDebutAppli)
        OnDebutAppli();
    // The copies of untitled and read-only documents that a program ended
    // abruptly left behind (a document's own are told when it is opened).
    annoncerCopiesRestees(QString());
    if (!m_fichierAOuvrir.isEmpty()) {
        AutoOuvrir(m_fichierAOuvrir); // a missing file opens nothing and shows nothing
    } else if (AutoOuvrirRecent) {
        const QStringList recents = Recents();
        if (!recents.isEmpty())
            OuvrirRecent(recents.constFirst());
    }
    maj();
}

void TDocFich::FinAppli()
{
    m_timer.stop();
    m_ralenti.stop();
    if (CompWinReg)
        CompWinReg->RangeReg(m_configActive);
    // Only the copies this program still holds: a name whose copy was
    // removed meanwhile may now be another running program's copy.
    for (const QString &f : std::as_const(m_slsvg))
        if (copieANous(f))
            ::unlink(QFile::encodeName(f).constData()); // failures are ignored
    m_slsvg.clear();
    lacherCopies();
}
