#include "nomsdocument.h"

#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"
#include "utility/textes.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// From the last dot of the file name (the dot included); empty without one.
QString Extension(const QString &chemin)
{
    const qsizetype barre = chemin.lastIndexOf(QLatin1Char('/'));
    const qsizetype point = chemin.lastIndexOf(QLatin1Char('.'));
    return point > barre ? chemin.mid(point) : QString();
}

// The letters of an extension setting: the dots and blanks leading them dropped.
QString SansPointsEnTete(QString s)
{
    qsizetype i = 0;
    while (i < s.size() && (s[i] == QLatin1Char('.') || s[i].unicode() <= u' '))
        ++i;
    return s.mid(i);
}

// The extension of a dialog pattern ("*.TLM" gives ".TLM"; "*.TLM;*.TXT" its
// first); empty when it is not a plain one ("*.*", "*", "*.t?m").
QString ExtensionMotif(const QString &motif)
{
    const QString premier = Trim(motif.section(QLatin1Char(';'), 0, 0));
    const QString ext = Extension(premier);
    if (ext.size() < 2 || ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')))
        return {};
    return ext;
}

// True when a pattern of the filter has that extension (case ignored).
bool FiltreContient(const QString &filtre, const QString &ext)
{
    const QStringList champs = filtre.split(QLatin1Char('|'));
    for (qsizetype i = 1; i < champs.size(); i += 2)
        for (const QString &motif : champs[i].split(QLatin1Char(';')))
            if (Extension(Trim(motif)).compare(ext, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

} // namespace

QString CheminComplet(const QString &chemin)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(chemin));
}

QString AvecSeparateurFinal(const QString &dossier)
{
    return dossier.endsWith(QLatin1Char('/')) ? dossier : dossier + QLatin1Char('/');
}

bool MemeChemin(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa, sb;
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return CheminComplet(a) == CheminComplet(b);
}

namespace {

// The document's folder and name followed by fin, the name shortened where
// the folder's limit asks for it (an unchanged name otherwise).
QString NomSuivi(const QString &document, const QString &fin)
{
    const qsizetype barre = document.lastIndexOf(QLatin1Char('/'));
    const QString dossier = barre >= 0 ? document.left(barre + 1) : QString();
    return dossier + NomDansLaLimite(dossier.isEmpty() ? QStringLiteral(".") : dossier, document.mid(barre + 1), fin);
}

} // namespace

QString NomFichierBak(const QString &document, const QString &extBak)
{
    const QString e = Trim(extBak);
    if (e.isEmpty() || document.isEmpty())
        return {};
    if (e.startsWith(QLatin1Char('+')))
        return NomSuivi(document, QLatin1Char('.') + SansPointsEnTete(e.mid(1)));
    const QString ext = Extension(document);
    return NomSuivi(document.left(document.size() - ext.size()), QLatin1Char('.') + SansPointsEnTete(e));
}

QString NomFichierSvg(const QString &document)
{
    return NomSuivi(document, QStringLiteral(".SVG"));
}

QString NomFichierSvg(const QString &document, int numero)
{
    return numero <= 1 ? NomFichierSvg(document)
                       : NomSuivi(document, QLatin1Char('.') + QString::number(numero) + QStringLiteral(".SVG"));
}

QString NomNouveauDocument(const QString &dossier, const QString &format, int numero, const QString &extension)
{
    const QString motif = format.isEmpty() ? QStringLiteral("Nouveau%d") : format;
    return dossier + Format(motif, {numero}) + QLatin1Char('.') + extension;
}

QString NomEnregistrement(const QString &choisi, const QString &filtre, int indexFiltre)
{
    const QString voulue =
        indexFiltre >= 1 ? ExtensionMotif(StrChamp(2 * indexFiltre - 1, filtre, QChar(u'|'))) : QString();
    if (voulue.isEmpty())
        return choisi;
    const QString ext = Extension(choisi);
    if (ext.compare(voulue, Qt::CaseInsensitive) == 0)
        return choisi;
    QString nom = choisi;
    if (!ext.isEmpty() && FiltreContient(filtre, ext))
        nom.chop(ext.size());
    return nom + voulue.toLower();
}
