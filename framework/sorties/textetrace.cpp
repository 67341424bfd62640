#include "textetrace.h"

#include "utility/geometrie.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

const double echMin = 1e-12;
const double echMax = 1e12;

bool echValide(double e)
{
    return std::isfinite(e) && e > 0.0;
}

// The commands that take arguments: the keyword followed by a TAB.
bool commencePar(const QString &ligne, QLatin1StringView motCle)
{
    return ligne.size() > motCle.size() && ligne.startsWith(motCle) && ligne[motCle.size()] == TAB;
}

// An infinite pixel (a world coordinate near the largest real times the
// scale) is brought back to a huge finite one so that clipping can work on it.
double borner(double v)
{
    const double limite = 1e300;
    if (std::isnan(v))
        return 0.0;
    return std::clamp(v, -limite, limite);
}

// Clips the segment a-b to the rectangle (Liang-Barsky); false when nothing of
// it lies inside. Drawing only what can be seen keeps far-away points (a deep
// zoom) from reaching the rasteriser with coordinates it cannot handle.
bool couperSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    const double x0 = borner(a.x()), y0 = borner(a.y());
    const double dx = borner(b.x()) - x0, dy = borner(b.y()) - y0;
    double t0 = 0.0, t1 = 1.0;
    int bord0 = -1, bord1 = -1; // the sides through which the segment enters and leaves
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - r.left(), r.right() - x0, y0 - r.top(), r.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1)
                return false;
            if (t > t0) {
                t0 = t;
                bord0 = i;
            }
        } else {
            if (t < t0)
                return false;
            if (t < t1) {
                t1 = t;
                bord1 = i;
            }
        }
    }
    // Ends beyond a billion pixels lose the precision of their crossing
    // point; keeping them on the rectangle bounds what the rasteriser sees,
    // and a clipped end lies exactly on the side it crosses, so that a
    // horizontal or vertical line keeps its whole length.
    const auto dans = [&r](double x, double y, int bord) {
        QPointF c(std::clamp(x, r.left(), r.right()), std::clamp(y, r.top(), r.bottom()));
        switch (bord) {
        case 0:
            c.setX(r.left());
            break;
        case 1:
            c.setX(r.right());
            break;
        case 2:
            c.setY(r.top());
            break;
        case 3:
            c.setY(r.bottom());
            break;
        default:
            break;
        }
        return c;
    };
    b = dans(x0 + t1 * dx, y0 + t1 * dy, bord1);
    a = dans(x0 + t0 * dx, y0 + t0 * dy, bord0);
    return true;
}

// A thin line stops short of its last pixel, which the next line of a
// polyline draws; a thick one ends in a half disc, so that the lines of a
// polyline meet without notches or spikes at its corners.
void FormerBouts(QPen &stylo)
{
    const bool epais = stylo.width() > 1;
    stylo.setCapStyle(epais ? Qt::RoundCap : Qt::FlatCap);
    stylo.setJoinStyle(Qt::RoundJoin);
}

// The pen of the interpreter: where it stands and how it draws.
class Plume
{
public:
    Plume(QPainter &p, const QSize &taille) : m_p(p)
    {
        // Beyond the box by more than any pen width: clipped ends stay hidden.
        const double marge = 2000.0;
        m_visible = QRectF(-marge, -marge, taille.width() + 2 * marge, taille.height() + 2 * marge);
    }
    void deplacer(QPointF a) { m_pos = a; }
    void tracer(QPointF b)
    {
        QPointF a = m_pos;
        m_pos = b;
        // A line to where the pen already stands draws nothing, as on screen
        // (compared exactly: QPointF's == is fuzzy and takes two far-away ends
        // on either side of the box for one point). An end that is no number
        // (an arrow between points too far apart to give a direction) has no
        // place on the screen: nothing is drawn.
        if ((a.x() == b.x() && a.y() == b.y()) || std::isnan(a.x()) || std::isnan(a.y()) || std::isnan(b.x()) ||
            std::isnan(b.y()))
            return;
        QPointF c = b;
        if (couperSegment(a, c, m_visible))
            m_p.drawLine(QLineF(a, c));
    }
    QPointF position() const { return m_pos; }

private:
    QPainter &m_p;
    QRectF m_visible;
    QPointF m_pos{0.0, 0.0};
};

// Both axes through the world origin, each ending in a closed arrow head of
// 10 pixels at the edge of the box; the pen is left at the top of the y axis.
void TracerRepere(Plume &plume, const TVueTrace &vue, int largeur)
{
    const QPointF o = PointEcran(vue, 0.0, 0.0);
    const double w = largeur;
    plume.deplacer(o);
    plume.tracer(QPointF(w - 2, o.y()));
    plume.tracer(QPointF(w - 12, o.y() - 5));
    plume.tracer(QPointF(w - 12, o.y() + 5));
    plume.tracer(QPointF(w - 2, o.y()));
    plume.deplacer(o);
    plume.tracer(QPointF(o.x(), 2));
    plume.tracer(QPointF(o.x() - 5, 12));
    plume.tracer(QPointF(o.x() + 5, 12));
    plume.tracer(QPointF(o.x(), 2));
}

// An arrow from P1 to P2 with an open head of 10 pixels, outlined back to
// the tip, where the pen stays. The head is built in world units in the frame
// of the segment (its direction u and left normal n).
void TracerFleche(Plume &plume, const TVueTrace &vue, const TCommandeTrace &c)
{
    const TV2R p1 = V2R(c.x1, c.y1);
    const TV2R p2 = V2R(c.x2, c.y2);
    const double L = 10.0 / vue.ech;
    const TM2R repere = DirectionNormale(p1, p2);
    const TV2R h1 = SommeVecteurs(p2, ProduitMatriceVecteur(repere, V2R(-L, L / 2)));
    const TV2R h2 = SommeVecteurs(p2, ProduitMatriceVecteur(repere, V2R(-L, -L / 2)));
    const QPointF pointe = PointEcran(vue, p2.x, p2.y);
    plume.deplacer(PointEcran(vue, p1.x, p1.y));
    plume.tracer(pointe);
    plume.tracer(PointEcran(vue, h1.x, h1.y));
    plume.tracer(PointEcran(vue, h2.x, h2.y));
    plume.tracer(pointe);
}

void ecrireTexte(QPainter &p, Plume &plume, const TVueTrace &vue, const TCommandeTrace &c, QFont &police,
                 const TSupportTrace &support)
{
    police.setFamily(c.police);
    if (c.taille > 0)
        police.setPointSize(std::min<int32_t>(c.taille, 1000));
    const QString style = c.style.toUpper();
    police.setItalic(style.contains(u'I'));
    police.setBold(style.contains(u'G'));
    police.setUnderline(style.contains(u'S'));
    p.setFont(police);
    const QFontMetricsF mesure(police, p.device());
    const QPointF coin = PointEcran(vue, c.x1, c.y1);
    const double largeur = mesure.horizontalAdvance(c.texte);
    const QRectF cadre(coin.x(), coin.y(), largeur, mesure.height());
    // Only a text that can be seen is handed to the painter (see couperSegment).
    if (cadre.intersects(QRectF(QPointF(0, 0), QSizeF(support.taille)))) {
        const QPen stylo = p.pen();
        p.setPen(support.couleurTexte);
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(support.fond);
        p.drawText(QPointF(coin.x(), coin.y() + mesure.ascent()), c.texte);
        p.setBackgroundMode(Qt::TransparentMode);
        p.setPen(stylo);
    }
    plume.deplacer(QPointF(coin.x() + largeur, coin.y()));
}

} // namespace

TVueTrace AjusterVue(double xmin, double ymin, double xmax, double ymax, QSize cadre, QSize boite)
{
    TVueTrace vue;
    // An empty extent gives an infinite ratio on its axis, so the other axis
    // sets the scale; fmin passes over a ratio that is not a number.
    const double rx = cadre.width() / (xmax - xmin);
    const double ry = cadre.height() / (ymax - ymin);
    const double e = 0.9 * std::fmin(rx, ry);
    vue.ech = echValide(e) ? e : 1.0;
    vue.CtrDessX = (xmax + xmin) / 2;
    vue.CtrDessY = (ymax + ymin) / 2;
    if (!std::isfinite(vue.CtrDessX))
        vue.CtrDessX = 0.0;
    if (!std::isfinite(vue.CtrDessY))
        vue.CtrDessY = 0.0;
    vue.CtrPBxX = boite.width() / 2;
    vue.CtrPBxY = boite.height() / 2;
    return vue;
}

QPointF PointEcran(const TVueTrace &vue, double x, double y)
{
    // nearbyint rounds in the current mode: to nearest, halves to even.
    return QPointF(vue.CtrPBxX + std::nearbyint((x - vue.CtrDessX) * vue.ech),
                   vue.CtrPBxY - std::nearbyint((y - vue.CtrDessY) * vue.ech));
}

QPointF PointMonde(const TVueTrace &vue, QPointF pixel)
{
    return QPointF(vue.CtrDessX + (pixel.x() - vue.CtrPBxX) / vue.ech,
                   vue.CtrDessY + (vue.CtrPBxY - pixel.y()) / vue.ech);
}

void DeplacerVue(TVueTrace &vue, QPointF depuis, QPointF vers)
{
    vue.CtrDessX -= (vers.x() - depuis.x()) / vue.ech;
    vue.CtrDessY -= (depuis.y() - vers.y()) / vue.ech;
}

double FacteurZoom(int delta)
{
    const double crans = delta / 120.0;
    return crans >= 0 ? std::pow(1.1, crans) : std::pow(0.9, -crans);
}

bool ZoomerVue(TVueTrace &vue, int delta, QPointF curseur)
{
    const double f = FacteurZoom(delta);
    const double nouvelle = vue.ech * f;
    if (!echValide(nouvelle) || (f > 1.0 && nouvelle > echMax) || (f < 1.0 && nouvelle < echMin))
        return false;
    const double dx = curseur.x() - vue.CtrPBxX;
    const double dy = vue.CtrPBxY - curseur.y();
    const double wx = vue.CtrDessX + dx / vue.ech;
    const double wy = vue.CtrDessY + dy / vue.ech;
    vue.ech = nouvelle;
    vue.CtrDessX = wx - dx / vue.ech;
    vue.CtrDessY = wy - dy / vue.ech;
    return true;
}

QColor CouleurPlateforme(int64_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

std::vector<TCommandeTrace> AnalyserTexteTrace(const QString &txtra)
{
    std::vector<TCommandeTrace> commandes;
    QString reste = txtra;
    while (!reste.isEmpty()) {
        QString ligne = Trim(LireLigne(reste));
        if (ligne.isEmpty())
            continue;
        TCommandeTrace c;
        if (ligne == QLatin1String("LIGNE")) {
            c.genre = TGenreTrace::Ligne;
        } else if (commencePar(ligne, QLatin1String("COULEUR"))) {
            c.genre = TGenreTrace::Couleur;
            LireTab(ligne);
            c.entier = LireTabEntier(ligne);
        } else if (commencePar(ligne, QLatin1String("EPTRAIT"))) {
            c.genre = TGenreTrace::EpTrait;
            LireTab(ligne);
            c.entier = LireTabEntier(ligne);
        } else if (commencePar(ligne, QLatin1String("REPERE"))) {
            c.genre = TGenreTrace::Repere;
            LireTab(ligne);
            c.entier = LireTabEntier(ligne);
        } else if (commencePar(ligne, QLatin1String("FLECHE"))) {
            c.genre = TGenreTrace::Fleche;
            LireTab(ligne);
            c.x1 = LireTabReel(ligne);
            c.y1 = LireTabReel(ligne);
            c.x2 = LireTabReel(ligne);
            c.y2 = LireTabReel(ligne);
        } else if (commencePar(ligne, QLatin1String("TEXTE"))) {
            c.genre = TGenreTrace::Texte;
            LireTab(ligne);
            c.police = LireTab(ligne);
            c.taille = LireTabEntier(ligne);
            c.style = LireTab(ligne);
            c.x1 = LireTabReel(ligne);
            c.y1 = LireTabReel(ligne);
            c.texte = ligne; // the rest of the line, TABs included
        } else {
            c.genre = TGenreTrace::Point;
            c.x1 = LireTabReel(ligne);
            c.y1 = LireTabReel(ligne);
        }
        commandes.push_back(std::move(c));
    }
    return commandes;
}

void PeindreTexteTrace(QPainter &p, const std::vector<TCommandeTrace> &commandes, const TVueTrace &vue,
                       const TSupportTrace &support)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillRect(QRect(QPoint(0, 0), support.taille), support.fond);
    QPen stylo(Qt::white, 1, Qt::SolidLine);
    FormerBouts(stylo);
    p.setPen(stylo);
    p.setBrush(Qt::NoBrush);
    QFont police = support.police;
    Plume plume(p, support.taille);
    bool nouvelleLigne = true;
    for (const TCommandeTrace &c : commandes) {
        switch (c.genre) {
        case TGenreTrace::Ligne:
            nouvelleLigne = true;
            break;
        case TGenreTrace::Couleur:
            stylo.setColor(CouleurPlateforme(c.entier));
            p.setPen(stylo);
            break;
        case TGenreTrace::EpTrait:
            // Width 0 is the thinnest line, as 1; a width beyond any screen is capped.
            stylo.setWidth(std::clamp<int32_t>(c.entier, 0, 1000));
            FormerBouts(stylo);
            p.setPen(stylo);
            break;
        case TGenreTrace::Repere: {
            QPen axes = stylo;
            axes.setColor(CouleurPlateforme(c.entier));
            p.setPen(axes);
            TracerRepere(plume, vue, support.taille.width());
            p.setPen(stylo);
            break;
        }
        case TGenreTrace::Fleche:
            TracerFleche(plume, vue, c);
            break;
        case TGenreTrace::Texte:
            ecrireTexte(p, plume, vue, c, police, support);
            break;
        case TGenreTrace::Point: {
            const QPointF pt = PointEcran(vue, c.x1, c.y1);
            if (nouvelleLigne)
                plume.deplacer(pt);
            else
                plume.tracer(pt);
            nouvelleLigne = false;
            break;
        }
        }
    }
    p.restore();
}
