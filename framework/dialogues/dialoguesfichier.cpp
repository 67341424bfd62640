/*
 * Wraps Qt's own file dialogs and message boxes for the document manager. preparer applies the
 * settings shared by both file dialogs. entreesFiltre turns the manager's "|" field list into
 * dialog filters, with each pattern field expanded by MotifsDialogue. DialogueEnregistrer keeps
 * those entries to map the chosen filter back to an index counted from 1, and repeats the dialog
 * until it gets a writable name or a cancel. Each dialog and question box shows the arrow cursor
 * through PileCurseursGuard while it runs.
 */
#include "dialoguesfichier.h"

#include "framework/ecran/curseurs.h"

#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/systeme.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// The dialog is Qt's own (not the desktop's), so that its texts come from
// Qt's French translation and it behaves the same everywhere.
void preparer(QFileDialog &d, const QString &titre, const QString &dossier, const QString &filtre,
              const QString &extension)
{
    d.setWindowTitle(titre);
    d.setOption(QFileDialog::DontUseNativeDialog);
    // The labels already name their patterns: shown as they are written.
    d.setOption(QFileDialog::HideNameFilterDetails);
    // The start folder is set only when it names an existing folder; otherwise Qt's default folder
    // is kept.
    if (!dossier.isEmpty() && QFileInfo(dossier).isDir())
        d.setDirectory(dossier);
    const QStringList filtres = FiltresDialogue(filtre);
    if (!filtres.isEmpty())
        d.setNameFilters(filtres);
    d.setDefaultSuffix(extension);
}

} // namespace

QStringList MotifsDialogue(const QString &motif)
{
    QStringList motifs;
    // Fields are split on ";", empty pieces skipped and each one trimmed; a piece that trims to
    // nothing is skipped too.
    for (const QString &brut : motif.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString m = Trim(brut);
        if (m.isEmpty())
            continue;
        // "*.*" means every file, those without a dot included.
        if (m == QLatin1String("*.*") || m == QLatin1String("*")) {
            motifs << QStringLiteral("*");
            continue;
        }
        // "*.Tlm" gives "*.Tlm", "*.TLM" and "*.tlm", so the patterns match any letter case even
        // on case-sensitive file systems. Repeats across fields are dropped.
        for (const QString &v : {m, m.toUpper(), m.toLower()})
            if (!motifs.contains(v))
                motifs << v;
    }
    return motifs;
}

namespace {

struct EntreeFiltre
{
    QString libelle;
    QString filtre; // as the dialog takes it
};

QList<EntreeFiltre> entreesFiltre(const QString &filtre)
{
    QList<EntreeFiltre> entrees;
    const int n = NbChamps(filtre, QStringLiteral("|"));
    // Pairs run while a pattern follows a label: with 5 fields the pairs are (0,1) and (2,3), and
    // field 4 is ignored.
    for (int i = 0; i + 1 < n; i += 2) {
        const QString libelle = StrChamp(i, filtre, QChar(u'|'));
        const QStringList motifs = MotifsDialogue(StrChamp(i + 1, filtre, QChar(u'|')));
        // A pair whose pattern field yields no pattern is skipped, so entry indexes count only the
        // kept pairs.
        if (!motifs.isEmpty())
            entrees.append(
                {libelle, libelle + QStringLiteral(" (") + motifs.join(QLatin1Char(' ')) + QLatin1Char(')')});
    }
    return entrees;
}

} // namespace

QStringList FiltresDialogue(const QString &filtre)
{
    QStringList filtres;
    for (const EntreeFiltre &e : entreesFiltre(filtre))
        filtres << e.filtre;
    return filtres;
}

bool DialogueOuvrir(QWidget *parent, const QString &titre, const QString &dossier, const QString &filtre,
                    const QString &extension, QString &chemin)
{
    QFileDialog d(parent);
    d.setObjectName(QStringLiteral("OD"));
    preparer(d, titre, dossier, filtre, extension);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    const PileCurseursGuard fleche(crArrow);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return false;
    // A relative selection is turned into a full path.
    chemin = QFileInfo(d.selectedFiles().first()).absoluteFilePath();
    return true;
}

bool DialogueEnregistrer(QWidget *parent, const QString &titre, const QString &dossier, const QString &nom,
                         const QString &filtre, const QString &extension, QString &chemin, int &indexFiltre)
{
    QFileDialog d(parent);
    d.setObjectName(QStringLiteral("SD"));
    preparer(d, titre, dossier, filtre, extension);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setOption(QFileDialog::DontConfirmOverwrite);
    if (!nom.isEmpty())
        d.selectFile(nom);
    const QList<EntreeFiltre> entrees = entreesFiltre(filtre);
    const PileCurseursGuard fleche(crArrow);
    for (;;) {
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return false;
        const QString choisi = QFileInfo(d.selectedFiles().first()).absoluteFilePath();
        // A read-only existing file brings a message, then the same dialog object is shown again.
        if (QFileInfo::exists(choisi) && EstEnLectureSeule(choisi)) {
            MessageCentre(choisi + QStringLiteral(" :") + CRLF +
                          QStringLiteral("ce fichier est en lecture seule ; choisissez un autre nom"));
            continue;
        }
        chemin = choisi;
        // The dialog names the chosen entry by its label (its patterns hidden).
        const QString choix = d.selectedNameFilter();
        // Defaults to 1 when no entry matches the chosen filter. With duplicates the last match
        // wins, and choosing the second entry gives 2.
        indexFiltre = 1;
        for (int i = 0; i < entrees.size(); ++i)
            if (choix == entrees[i].filtre || choix == entrees[i].libelle)
                indexFiltre = i + 1;
        return true;
    }
}

QMessageBox::StandardButton QuestionCentree(const QString &message, QMessageBox::StandardButtons boutons,
                                            QMessageBox::Icon icone)
{
    QMessageBox boite(icone, QGuiApplication::applicationDisplayName(), message, boutons);
    // Yes is the default over OK, and Cancel, when present, answers Escape.
    if (boutons.testFlag(QMessageBox::Yes))
        boite.setDefaultButton(QMessageBox::Yes);
    else if (boutons.testFlag(QMessageBox::Ok))
        boite.setDefaultButton(QMessageBox::Ok);
    if (boutons.testFlag(QMessageBox::Cancel))
        boite.setEscapeButton(QMessageBox::Cancel);
    const PileCurseursGuard fleche(crArrow);
    // Without a parent the box is centred on the screen.
    return static_cast<QMessageBox::StandardButton>(boite.exec());
}
