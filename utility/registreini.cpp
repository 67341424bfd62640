// The INI-file back end of the settings store, the parameter text of
// name=value lines, and the broadcast to every form.
#include "winreg.h"

#include "ansi.h"
#include "clereglages.h"
#include "exception.h"
#include "lecteurs.h"
#include "listechamps.h"
#include "systeme.h"
#include "textes.h"

#include <QSettings>
#include <QStringList>

#include <memory>

#include <exception>

namespace {

// One "/" is appended only when the folder lacks it, so a file name can follow: "/opt/app" gives
// "/opt/app/".
QString AvecBarre(QString d)
{
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

// The text of a settings file, or the empty text when it is missing or
// cannot be read (the next candidate is tried).
QString LireSiPossible(const QString &fichier)
{
    // A blank name is skipped without any read, as the last candidate in ChargerFichierINI may be.
    if (fichier.trimmed().isEmpty())
        return {};
    try {
        return ChargerTexte(fichier);
    } catch (const Exception &) {
        return {};
    }
}

// The empty piece after a final CR LF is dropped: "A=1\r\nB=2\r\n" gives two lines, and the empty
// text gives none.
QStringList LignesPrm(const QString &prm)
{
    QStringList l = prm.split(CRLF);
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Only the text before the first "=" is compared, case ignored. Lines without "=" never match, and
// the first match wins.
qsizetype LignePrm(const QStringList &lignes, const QString &nom)
{
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const qsizetype egal = lignes[i].indexOf(QLatin1Char('='));
        if (egal >= 0 && QString::compare(lignes[i].left(egal), nom, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A missing value, or one not stored as text, reads as the empty text.
QString Texte(const QSettings &s, const QString &nom)
{
    const QVariant v = s.value(nom);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

} // namespace

// Folder, application, "_", user, then "_" and the configuration key when asked for and set:
// "/opt/x/", "CALC", "U" and "B" give "/opt/x/CALC_U_B.INI".
QString TWinReg::NomFichierINI(bool avecConfig) const
{
    QString nom = AvecBarre(DossierINI.isEmpty() ? RepertoireAppli() : DossierINI) + NomAppli() + QLatin1Char('_') +
                  NomUtilisateur();
    if (avecConfig && !m_cleConfig.isEmpty())
        nom += QLatin1Char('_') + m_cleConfig;
    return nom + QStringLiteral(".INI");
}

bool TWinReg::ChargerFichierINI()
{
    // The candidates are tried in this order: per configuration, per user, shared by the
    // application, then the last file read. The first one with text wins, and its path is kept as
    // the last candidate for the next load. An empty file counts as missing.
    const QString candidats[] = {
        NomFichierINI(true),
        NomFichierINI(false),
        AvecBarre(DossierINI.isEmpty() ? RepertoireAppli() : DossierINI) + NomAppli() + QStringLiteral(".INI"),
        PathINILecGenerique,
    };
    QString texte;
    for (const QString &f : candidats) {
        texte = LireSiPossible(f);
        if (!texte.isEmpty()) {
            PathINILecGenerique = f;
            break;
        }
    }
    if (texte.isEmpty())
        return false;
    // Each entry is a name line followed by a delimited value, both taken off the front of texte;
    // an empty name ends the list.
    for (;;) {
        const QString nom = LireLigne(texte);
        if (nom.isEmpty())
            break;
        m_table->AjouterEntree(nom, ExtraireDelim(texte, false));
    }
    return true;
}

bool TWinReg::RangerFichierINI()
{
    const TTableEntrees *t = Table();
    // No table means there is nothing to store, which counts as success.
    if (!t)
        return true;
    QString texte;
    // This is the layout ChargerFichierINI reads back. It is always written to the
    // per-configuration name, whichever candidate was loaded.
    for (const auto &[nom, valeur] : t->Entrees())
        texte += nom + CRLF + EncadrerDelim(valeur, false);
    try {
        // Windows-1252 as the file has always been, unless a value holds a
        // character it cannot: then UTF-16 with its mark, so nothing is lost.
        EcrireOctets(TexteVersOctets(texte, EstRepresentableAnsi(texte) ? 'A' : 'U'), NomFichierINI(true));
    } catch (const Exception &e) {
        MessageCentre(e.Message());
        return false;
    }
    return true;
}

void TWinReg::LoadINI(const QString &fichier)
{
    m_prmIni = ChargerTexte(fichier);
}

void TWinReg::SaveINI(const QString &fichier) const
{
    RangerTexte(m_prmIni, fichier);
}

QString TWinReg::GetINIStr(const QString &nomValeur) const
{
    const QStringList lignes = LignesPrm(m_prmIni);
    const qsizetype i = LignePrm(lignes, nomValeur);
    // The value is everything after the first "=", so it may itself hold "=".
    return i < 0 ? QString() : lignes[i].mid(lignes[i].indexOf(QLatin1Char('=')) + 1);
}

void TWinReg::PutINIStr(const QString &nomValeur, const QString &donnees)
{
    QStringList lignes = LignesPrm(m_prmIni);
    const qsizetype i = LignePrm(lignes, nomValeur);
    // Empty data removes the line, so an empty value is never stored. Otherwise the first matching
    // line is replaced in place, or a new one is appended at the end.
    if (donnees.isEmpty()) {
        if (i >= 0)
            lignes.removeAt(i);
    } else if (i >= 0) {
        lignes[i] = nomValeur + QLatin1Char('=') + donnees;
    } else {
        lignes.append(nomValeur + QLatin1Char('=') + donnees);
    }
    // The text ends with CR LF unless no line remains, in which case it is empty.
    m_prmIni = lignes.isEmpty() ? QString() : lignes.join(CRLF) + CRLF;
}

void TWinReg::MettreAJourFiches(int index, void *pdata)
{
    // Each callback may destroy forms, so the live list is read again before every call, and a
    // form gone since the snapshot is skipped.
    const std::vector<TWinReg *> liste = Instances();
    for (TWinReg *w : liste) {
        const std::vector<TWinReg *> vivantes = Instances();
        if (std::find(vivantes.begin(), vivantes.end(), w) != vivantes.end() && w->OnMajFiche)
            w->OnMajFiche(index, pdata);
    }
}

QString TWinReg::GetAsyncStr(const QString &nomValeur) const
{
    return Texte(*OuvrirCleLecture(NomAppli()), nomValeur);
}

namespace {

// One value stored in a key; a failure is shown as the settings store shows it.
void EcrireUneValeur(const QString &appli, const QString &nomValeur, const QString &donnees)
{
    QString fichier;
    // fichier receives the place written to, for the message. An empty appli writes the shared key
    // that GetGLBStr reads.
    if (!EcrireCle(OrganisationReglages, appli, QString(), {{nomValeur, donnees}}, fichier))
        MessageCentre(QStringLiteral("les réglages n'ont pas pu être enregistrés dans ") + fichier);
}

} // namespace

void TWinReg::PutAsyncStr(const QString &nomValeur, const QString &donnees) const
{
    EcrireUneValeur(NomAppli(), nomValeur, donnees);
}

bool TWinReg::ExisteCleAppli() const
{
    // Either the organisation's key or the distributor's key for the application is enough.
    return CleExiste(*OuvrirCle(OrganisationReglages, NomAppli())) ||
           CleExiste(*OuvrirCle(DistributeurReglages, NomAppli()));
}

QString TWinReg::GetGLBStr(const QString &nomValeur)
{
    return Texte(*OuvrirCle(OrganisationReglages, QString()), nomValeur);
}

void TWinReg::PutGLBStr(const QString &nomValeur, const QString &donnees)
{
    EcrireUneValeur(QString(), nomValeur, donnees);
}
