/*
 * Turns the program's arguments into a TLigneCommande: each argument of switch shape that names no
 * existing file becomes "NAME=value" in ParamsLC, the first other argument becomes the document's
 * full path, and the CFG switch, found with ValeurCommutateur, gives Config.
 */
#include "lignecommande.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool EstLettreAscii(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The name of a switch-shaped argument, empty when it has not that shape.
QString NomCommutateur(const QString &param)
{
    if (!param.startsWith(QLatin1Char('/')))
        return {};
    const qsizetype deuxPoints = param.indexOf(QLatin1Char(':'));
    // With no colon, mid(1, -1) takes everything after the slash; "/cfg:2" has its colon at 4, so
    // mid(1, 3) gives "cfg".
    const QString nom = param.mid(1, deuxPoints < 0 ? -1 : deuxPoints - 1);
    if (nom.isEmpty())
        return {};
    for (QChar c : nom)
        if (!EstLettreAscii(c))
            return {};
    return nom;
}

// A decimal whole number with an optional sign; 0 for anything else.
int EntierDecimal(const QString &t)
{
    if (t.isEmpty())
        return 0;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!t[i].isDigit() && !(i == 0 && t.size() > 1 && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))))
            return 0;
    bool ok = false;
    // A number too large for an int fails toInt and gives 0, as any other bad value does.
    const int v = t.toInt(&ok, 10);
    return ok ? v : 0;
}

} // namespace

bool EstUnCommutateur(const QString &param)
{
    return !NomCommutateur(param).isEmpty() && !QFileInfo::exists(param);
}

TLigneCommande LireLigneCommande(const QStringList &params)
{
    TLigneCommande lc;
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QString &p = params[i];
        if (EstUnCommutateur(p)) {
            const qsizetype deuxPoints = p.indexOf(QLatin1Char(':'));
            const QString valeur = deuxPoints < 0 ? QString() : p.mid(deuxPoints + 1);
            lc.ParamsLC << NomCommutateur(p).toUpper() + QLatin1Char('=') + valeur;
        } else if (i == 0 && !p.isEmpty()) {
            lc.FichierAOuvrir = QDir::cleanPath(QDir::current().absoluteFilePath(p));
        }
    }
    QString cfg;
    if (ValeurCommutateur(lc.ParamsLC, QStringLiteral("CFG"), cfg))
        lc.Config = EntierDecimal(cfg);
    return lc;
}

bool ValeurCommutateur(const QStringList &paramsLC, const QString &nom, QString &valeur)
{
    const QString prefixe = nom.toUpper() + QLatin1Char('=');
    // When a switch is given twice, the first one in ParamsLC wins.
    for (const QString &l : paramsLC)
        if (l.startsWith(prefixe)) {
            valeur = l.mid(prefixe.size());
            return true;
        }
    valeur.clear();
    return false;
}
