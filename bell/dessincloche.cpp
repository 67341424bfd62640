#include "dessincloche.h"

#include "framework/sorties/frmpbx.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"

#include <cmath>

namespace {

const int64_t rouge = 255;
const int64_t noir = 0;
const int64_t bleu = 16711680;

// Written at the end of the script, as "%.3f\t%.3f" and CR LF write it.
void ajouterPoint(QString &s, double x, double y)
{
    AjouterReel(s, x, 3);
    s.append(TAB);
    AjouterReel(s, y, 3);
    s.append(CRLF);
}

QString point(double x, double y)
{
    QString s;
    ajouterPoint(s, x, y);
    return s;
}

QString couleur(int64_t c)
{
    return QStringLiteral("COULEUR\t") + Format(QStringLiteral("%d"), {c}) + CRLF;
}

// The larger of two values, the second one when they are equal or cannot be compared.
double plusGrand(double a, double b)
{
    return a > b ? a : b;
}

// A polyline through the points of a profile, mirrored about the symmetry axis when asked.
void ajouterProfil(QString &s, const TAryPtsParoi &points, double signe)
{
    s.append(QLatin1String("LIGNE")).append(CRLF);
    for (const TPtParoi &p : points)
        ajouterPoint(s, signe * p.ray, p.niv);
}

} // namespace

QString ScriptSegment(double x1, double y1, double x2, double y2)
{
    return QStringLiteral("LIGNE") + CRLF + point(x1, y1) + point(x2, y2);
}

QString ScriptCroix(double x, double y, double s)
{
    return ScriptSegment(x - s / 2, y, x + s / 2, y) + ScriptSegment(x, y - s / 2, x, y + s / 2);
}

QString ScriptTexte(double x, double y, const QString &texte)
{
    return QStringLiteral("TEXTE\tCourier New\t16\t\t") + Format(QStringLiteral("%.3f\t%.3f"), {x, y}) +
           QStringLiteral("\t") + texte + CRLF;
}

std::optional<TDessinCloche> ConstruireDessin(const TData &d)
{
    if (d.GeomExt.empty())
        return std::nullopt;
    const double R = std::fabs(d.GeomExt.front().ray);
    const double m = plusGrand(d.ZAxeRot, d.ZJoug);
    const double haut = d.GeomExt.back().niv;
    const double ymax = haut > m + 0.1 ? haut : m + 0.1;

    // About twenty characters a point: the room is taken at once.
    QString s;
    s.reserve(static_cast<qsizetype>(20 * (2 * (d.GeomExt.size() + d.GeomInt.size()) + 2 * d.courbesHV.size()) + 1024));
    s += couleur(rouge);
    ajouterProfil(s, d.GeomExt, 1.0);
    ajouterProfil(s, d.GeomExt, -1.0);
    ajouterProfil(s, d.GeomInt, 1.0);
    ajouterProfil(s, d.GeomInt, -1.0);

    s += ScriptCroix(0, d.ZJoug, 0.2) + ScriptTexte(R, d.ZJoug, QStringLiteral("CdG joug"));
    s += ScriptCroix(0, d.ZCdG, 0.1) + ScriptTexte(R, d.ZCdG, QStringLiteral("CdG talmir"));
    s += ScriptCroix(0, d.ZAxeRot, 0.2) + ScriptTexte(R, d.ZAxeRot, QStringLiteral("axe rot."));

    // The forces below the bell: the zero line at -ymax / 2, the largest force
    // spanning ymax / 2, the swing spread over 2 ymax from x = -ymax. With no
    // curve yet the step is infinite and the marks' abscissa is written "NAN".
    const int64_t N = static_cast<int64_t>(d.courbesHV.size());
    const double dx = 2 * ymax / static_cast<double>(N);
    const double base = -ymax / 2;
    const double f = ymax / (2 * plusGrand(d.EffHMax, d.EffVMax));

    s += couleur(noir);
    s += ScriptSegment(-1.5 * ymax, base, 1.5 * ymax, base);
    // The first entry, the middle and the end of the swing out, the middle of
    // the swing back and the last entry.
    const int64_t q = (N - 1) / 4;
    for (int64_t b = 0; b <= 4; ++b) {
        const double x = static_cast<double>(b * q) * dx - ymax;
        s += ScriptSegment(x, -ymax, x, 0);
    }

    s += couleur(rouge) + QStringLiteral("LIGNE") + CRLF;
    for (int64_t k = 0; k < N; ++k)
        ajouterPoint(s, static_cast<double>(k) * dx - ymax, base + d.courbesHV[k].x * f);
    // The second component is minus the vertical force: drawn downwards.
    s += couleur(bleu) + QStringLiteral("LIGNE") + CRLF;
    for (int64_t k = 0; k < N; ++k)
        ajouterPoint(s, static_cast<double>(k) * dx - ymax, base + d.courbesHV[k].y * f);

    TDessinCloche dessin;
    dessin.script = s;
    dessin.xmin = -R;
    dessin.ymin = -ymax;
    dessin.xmax = R;
    dessin.ymax = ymax;
    return dessin;
}

void Dessiner(const TData &d, TFrmPbx *cadre)
{
    if (!cadre)
        return;
    const std::optional<TDessinCloche> dessin = ConstruireDessin(d);
    if (!dessin)
        return;
    cadre->Init(dessin->xmin, dessin->ymin, dessin->xmax, dessin->ymax);
    cadre->Trace(dessin->script, CouleurPlateforme(dessin->fond));
}
