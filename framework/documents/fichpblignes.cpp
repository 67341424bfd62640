// The document's safety net for damaged files: after a read that warned,
// the lines of the file that a save would not write again; before a save
// replaces that file, the copy of it kept beside it.
#include "fichpb.h"

#include "framework/documents/fichierconserve.h"

#include "utility/ansi.h"
#include "utility/exception.h"
#include "utility/listechamps.h"
#include "utility/textes.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool chiffres(QStringView v)
{
    return std::all_of(v.begin(), v.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A line the writer makes anew whatever the file held: a blank line, a
// block tag, the header's signature, a version line ("5_1"; a bare number
// only where the body begins, since a calculation's text holds such lines).
bool ligneRegeneree(qsizetype index, QStringView ligne, qsizetype debutCorps)
{
    const QStringView t = ligne.trimmed();
    const qsizetype souligne = t.indexOf(u'_');
    const bool version = souligne > 0 ? chiffres(t.left(souligne)) && chiffres(t.mid(souligne + 1))
                                      : index == debutCorps && !t.isEmpty() && chiffres(t);
    return t.isEmpty() || version || EstBaliseDelim(ligne) || ligne == TFileHeader::Signature;
}

// The text with each closing tag that follows a value's last line (a value
// without a final line end: "mémo< délimstr A >") on a line of its own: the
// value's line is then compared alone, whether the file had the tag there
// or on the next line.
QString balisesAPart(QStringView texte)
{
    QStringList lignes;
    for (const QString &l : LignesDuTexte(texte)) {
        const qsizetype p = l.lastIndexOf(u"< d");
        if (p > 0 && EstBaliseDelim(QStringView(l).mid(p)))
            lignes << l.left(p) << l.mid(p);
        else
            lignes << l;
    }
    return lignes.join(CRLF);
}

// The index of the body's first line that is not blank: after the header's
// empty line when the text begins with the signature, else from the start.
qsizetype debutDuCorps(const QStringList &lignes)
{
    qsizetype i = 0;
    if (!lignes.isEmpty() && lignes.first() == TFileHeader::Signature) {
        i = 1;
        while (i < lignes.size() && !lignes[i].isEmpty())
            ++i;
        ++i;
    }
    while (i < lignes.size() && lignes[i].trimmed().isEmpty())
        ++i;
    return i;
}

} // namespace

void TFichPb::compterLignesNonGardees(const QString &pf)
{
    FLignesNonGardees.clear();
    FAvertissementLignes.clear();
    FOctetsLus.clear();
    FCheminLu = pf;
    FFichierConserve.clear();
    if (pf.isEmpty())
        return;
    // The file as read, decoded as the reading decoded it, against what a
    // save would write now, with the characters the file cannot hold
    // already replaced.
    QByteArray octets;
    if (LireOctetsFichier(pf, octets) != 0)
        return;
    const QString lu = balisesAPart(FH.TexteDonnees(octets));
    const QString ecrit = balisesAPart(AnsiVersTexte(TexteVersAnsi(FH.TexteEnTete() + SaveToString(false))));
    const qsizetype debutCorps = debutDuCorps(LignesDuTexte(lu));
    FLignesNonGardees = LignesNonPlacees(lu, ecrit, [debutCorps](qsizetype index, QStringView ligne) {
        return ligneRegeneree(index, ligne, debutCorps);
    });
    if (FLignesNonGardees.isEmpty())
        return;
    FOctetsLus = octets;
    const qsizetype n = FLignesNonGardees.size();
    const QString premiere = Abreger(FLignesNonGardees.first().texte, 60);
    const QString nom = QFileInfo(NomFichierConserveLibre(pf)).fileName();
    FAvertissementLignes =
        (n == 1 ? QStringLiteral("1 ligne du fichier ne peut être gardée dans le document : « %1 »").arg(premiere)
                : QStringLiteral("%1 lignes du fichier ne peuvent être gardées dans le document, dont "
                                 "la première : « %2 »")
                      .arg(n)
                      .arg(premiere)) +
        QStringLiteral(" ; le premier enregistrement sous ce nom conservera d'abord le fichier "
                       "tel qu'il est, à côté de lui, sous le nom « %1 »")
            .arg(nom);
}

QString TFichPb::conserverFichierLu()
{
    // A save that failed after keeping the file left its copy: it stands
    // for this one as long as it holds the same bytes.
    if (!FFichierConserve.isEmpty() && !QFileInfo(FFichierConserve).isSymLink()) {
        QByteArray deja;
        if (LireOctetsFichier(FFichierConserve, deja) == 0 && deja == FOctetsLus)
            return FFichierConserve;
    }
    try {
        FFichierConserve = ConserverFichier(FCheminLu, FOctetsLus);
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("le document n'est pas enregistré : des lignes du fichier ") + FCheminLu +
                        QStringLiteral(" ne trouvent place nulle part dans le document, et ce fichier n'a pu être "
                                       "conservé tel qu'il est avant d'être remplacé :") +
                        CRLF + e.Message());
    }
    return FFichierConserve;
}

QString TFichPb::texteConservation(const QString &conserve) const
{
    const qsizetype n = FLignesNonGardees.size();
    return QStringLiteral("le fichier tel qu'il était est conservé sous le nom « %1 » : ").arg(conserve) +
           (n == 1 ? QStringLiteral("1 de ses lignes ne trouvait place nulle part dans le document")
                   : QStringLiteral("%1 de ses lignes ne trouvaient place nulle part dans le document").arg(n));
}
