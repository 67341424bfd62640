/*
 * Turns pasted clipboard text into profile text the reader takes, one line at a time. Each line's
 * blanks go through ProfilColle. A line that is not blank and not a comment then has its decimal
 * commas made points before the ";" and must split into two numbers. Line ends are copied back
 * unchanged between lines. The first line that fails clears the text and returns only a refusal
 * naming it.
 */
#include "bell/profilcolle.h"

#include "bell/saisiecloche.h"
#include "utility/nombres.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Longer excerpts are cut to 40 characters plus an ellipsis.
constexpr qsizetype LongueurExtrait = 40;

bool Chiffre(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The part before the comment with its decimal commas made points: only a
// comma between two digits is one; "0,5,0" gives "0.5.0", which does not read.
QString PointsDecimaux(QString nombres)
{
    // Starting at 1 and stopping before the last character keeps both neighbours in range: "1,5"
    // gives "1.5".
    for (qsizetype i = 1; i + 1 < nombres.size(); ++i)
        if (nombres[i] == u',' && Chiffre(nombres[i - 1]) && Chiffre(nombres[i + 1]))
            nombres[i] = u'.';
    return nombres;
}

// The words of the part before the comment are exactly two numbers.
bool DeuxNombres(const QString &nombres)
{
    const QStringList mots = nombres.split(u' ', Qt::SkipEmptyParts);
    if (mots.size() != 2)
        return false;
    double v = 0.0;
    for (const QString &m : mots)
        if (!TexteVersReel(m.trimmed(), v))
            return false;
    return true;
}

QString Extrait(const QString &ligne)
{
    QString e = ligne.simplified();
    if (e.size() > LongueurExtrait)
        e = e.left(LongueurExtrait) + QStringLiteral("…");
    return e;
}

} // namespace

TCollageProfil PreparerCollageProfil(const QString &colle)
{
    TCollageProfil r;
    // Lines are taken with their own ends, which are kept.
    static const QRegularExpression finDeLigne(QStringLiteral("\r\n|\n|\r"));
    qsizetype debut = 0;
    int numero = 0;
    // "<=" lets text ending in a line end give one last empty line, which the break below ends.
    while (debut <= colle.size()) {
        const QRegularExpressionMatch fin = finDeLigne.match(colle, debut);
        const qsizetype finLigne = fin.hasMatch() ? fin.capturedStart() : colle.size();
        const QString ligne = ProfilColle(colle.mid(debut, finLigne - debut));
        ++numero;
        QString prise = ligne;
        const QString utile = ligne.trimmed();
        if (!utile.isEmpty() && !utile.startsWith(u';')) {
            const qsizetype pointVirgule = ligne.indexOf(u';');
            const QString nombres = PointsDecimaux(pointVirgule < 0 ? ligne : ligne.left(pointVirgule));
            if (!DeuxNombres(nombres)) {
                r.texte.clear();
                // The excerpt is the raw pasted line, before TABs and commas were changed.
                r.refus = QStringLiteral("Le profil collé n'a pas été pris : la ligne %1 (« %2 ») ne se lit pas comme "
                                         "deux nombres, le rayon et le niveau.")
                              .arg(numero)
                              .arg(Extrait(colle.mid(debut, finLigne - debut)));
                return r;
            }
            // The comment is taken from the line as it was, so its commas stay.
            prise = pointVirgule < 0 ? nombres : nombres + ligne.mid(pointVirgule);
        }
        r.texte += prise;
        if (!fin.hasMatch())
            break;
        r.texte += fin.captured();
        debut = fin.capturedEnd();
    }
    return r;
}
