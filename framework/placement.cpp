#include "placement.h"

#include "utility/systeme.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace {
constexpr int Marge = 50;

QRect Bureau()
{
    const QScreen *ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->virtualGeometry() : QRect();
}
// Sets the bounds in one operation. A size below one pixel (a damaged
// setting) would leave a window nobody can see or reach: the form keeps its
// own size then, and only moves.
// Positions and sizes from a damaged setting are also kept within the
// largest size Qt gives a widget, so that a rectangle's right and bottom
// (left + width - 1) never leave the range of int.
int Borne(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}
void Borner(QWidget *fiche, int gauche, int haut, int largeur, int hauteur)
{
    if (largeur < 1 || hauteur < 1) {
        largeur = fiche->width();
        hauteur = fiche->height();
    }
    fiche->setGeometry(Borne(gauche), Borne(haut), Borne(largeur), Borne(hauteur));
}
} // namespace

bool PlacerFiche(const QString &texte, QWidget *fiche)
{
    if (fiche == nullptr)
        return false;
    QString s = texte;
    int32_t v[4] = {};
    for (int32_t &x : v)
        if (!LireEntier(s, x))
            return false;
    Borner(fiche, v[0] < 1 ? 0 : v[0], v[1] < 1 ? 0 : v[1], v[2], v[3]);
    QCoreApplication::processEvents();
    return true;
}

QRect GarderDansBureau(const QRect &fiche, const QRect &bureau)
{
    if (bureau.isEmpty())
        return fiche;
    // In 64 bits: a rectangle far off (a damaged setting) must not overflow.
    const int64_t dw = int64_t(bureau.left()) + bureau.width();
    const int64_t dh = int64_t(bureau.top()) + bureau.height();
    const int64_t largeur = fiche.width(), hauteur = fiche.height();
    int64_t x = fiche.left(), y = fiche.top();
    if (x > dw - Marge)
        x = dw - Marge - largeur;
    if (x + largeur < bureau.left() + Marge)
        x = bureau.left() + Marge;
    if (y > dh - Marge)
        y = dh - Marge - hauteur;
    if (y < bureau.top())
        y = bureau.top();
    return QRect(Borne(x), Borne(y), Borne(largeur), Borne(hauteur));
}

void GarderFicheALEcran(QWidget *fiche)
{
    if (fiche == nullptr)
        return;
    const QRect g = fiche->geometry();
    const QRect r = GarderDansBureau(g, Bureau());
    if (r.topLeft() != g.topLeft())
        fiche->move(Borne(int64_t(fiche->pos().x()) + r.left() - g.left()),
                    Borne(int64_t(fiche->pos().y()) + r.top() - g.top()));
}

QWidget *FicheParente(const QWidget *controle)
{
    for (QWidget *w = controle ? controle->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->isWindow())
            return w;
    return nullptr;
}

QWidget *FicheProprietaire(const QObject *composant)
{
    for (QObject *o = composant ? composant->parent() : nullptr; o; o = o->parent())
        if (o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
            return static_cast<QWidget *>(o);
    return nullptr;
}

// ---- TWinRegFiche -------------------------------------------------------------

TWinRegFiche::TWinRegFiche(QWidget *fiche, bool principale)
    : TWinReg(fiche ? fiche->objectName() : QString(), principale), m_fiche(fiche)
{
    if (fiche == nullptr || !fiche->isWindow())
        MessageCentre(QStringLiteral("WinReg : Owner <> TForm : ") + (fiche ? fiche->objectName() : QString()));
}

bool TWinRegFiche::AUneFiche() const
{
    return m_fiche && m_fiche->isWindow();
}

QString TWinRegFiche::NomFiche() const
{
    return m_fiche ? m_fiche->objectName() : QString();
}

PlacementFiche TWinRegFiche::LirePlacement() const
{
    PlacementFiche p;
    if (!m_fiche)
        return p;
    QRect r = m_fiche->geometry();
    if (m_fiche->isMaximized() || m_fiche->isMinimized() || m_fiche->isFullScreen()) {
        p.etat = m_fiche->isMinimized() ? PlacementFiche::Minimise : PlacementFiche::Maximise;
        if (m_fiche->normalGeometry().isValid())
            r = m_fiche->normalGeometry();
    }
    p.rectangleLu = true;
    p.gauche = r.x();
    p.haut = r.y();
    p.largeur = r.width();
    p.hauteur = r.height();
    return p;
}

void TWinRegFiche::AppliquerPlacement(const PlacementFiche &p, bool restaurer)
{
    if (!m_fiche)
        return;
    if (restaurer) {
        m_fiche->setWindowState(m_fiche->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        if (p.rectangleLu) {
            Borner(m_fiche, p.gauche, p.haut, p.largeur, p.hauteur);
            QCoreApplication::processEvents();
        }
    }
    // Brought back on the screen in its normal state, so the maximised or
    // minimised state set next keeps that normal rectangle.
    GarderFicheALEcran(m_fiche);
    if (restaurer && p.etat == PlacementFiche::Maximise)
        m_fiche->setWindowState(m_fiche->windowState() | Qt::WindowMaximized);
    else if (restaurer && p.etat == PlacementFiche::Minimise)
        m_fiche->setWindowState(m_fiche->windowState() | Qt::WindowMinimized);
}
