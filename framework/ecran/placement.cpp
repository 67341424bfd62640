#include "placement.h"

#include "utility/systeme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

// Positions and sizes from a damaged setting are kept within the largest
// size Qt gives a widget, so that a rectangle's right and bottom
// (left + width - 1) never leave the range of int.
int Borne(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}
// Sets the bounds in one operation. A size below one pixel (a damaged
// setting) would leave a window nobody can see or reach: the form keeps its
// own size then, and only moves.
void Borner(QWidget *fiche, int gauche, int haut, int largeur, int hauteur)
{
    if (largeur < 1 || hauteur < 1) {
        largeur = fiche->width();
        hauteur = fiche->height();
    }
    fiche->setGeometry(Borne(gauche), Borne(haut), Borne(largeur), Borne(hauteur));
}

// The frame the window system draws around a window. A window not shown yet
// has none so far: the frame of a window already on the screen (the given
// one, else the main window) stands in for the one it will get.
QMargins Marges(const QWidget *w)
{
    const QRect g = w->geometry(), c = w->frameGeometry();
    return QMargins(g.left() - c.left(), g.top() - c.top(), c.right() - g.right(), c.bottom() - g.bottom());
}
QMargins MargesCadre(const QWidget *fiche, const QWidget *modele = nullptr)
{
    const QMargins m = Marges(fiche);
    if (!m.isNull() || fiche->isVisible())
        return m;
    for (const QWidget *w : {modele, static_cast<const QWidget *>(FenetrePrincipale())})
        if (w && w != fiche && w->isVisible() && !Marges(w).isNull())
            return Marges(w);
    return m;
}

// The available area of the screen that holds most of the rectangle (the
// primary screen when none does).
QRect ZoneDisponible(const QRect &cadre)
{
    QScreen *choisi = QGuiApplication::screenAt(cadre.center());
    int64_t meilleure = 0;
    if (choisi == nullptr)
        for (QScreen *ecran : QGuiApplication::screens()) {
            const QRect commun = ecran->geometry().intersected(cadre);
            const int64_t aire = int64_t(commun.width()) * commun.height();
            if (!commun.isEmpty() && aire > meilleure) {
                meilleure = aire;
                choisi = ecran;
            }
        }
    if (choisi == nullptr)
        choisi = QGuiApplication::primaryScreen();
    return choisi ? choisi->availableGeometry() : QRect();
}

// Watches a form's showing for its settings store: just before the form
// shows, then once more when its rectangle on the screen is known for sure.
// A window never shown yet has no frame, so its first placement had to
// guess it; the frame comes with the showing, or later from the window
// manager, which then moves the window. A window shown maximised keeps its
// normal rectangle for the moment it is restored.
class SuiviAffichage : public QObject
{
public:
    SuiviAffichage(QWidget *fiche, std::function<void()> avant, std::function<void()> apres)
        : QObject(fiche), m_avant(std::move(avant)), m_apres(std::move(apres))
    {
        fiche->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (objet != parent())
            return false;
        switch (evenement->type()) {
        case QEvent::Show:
            if (evenement->spontaneous())
                break;
            // Before the form's own handling: a dialog that is placed here
            // is not placed again by Qt.
            m_aRevoir = Marges(Fiche()).isNull() || PleinEcran();
            m_avant();
            Planifier();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            Planifier();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *Fiche() const { return static_cast<QWidget *>(parent()); }
    bool PleinEcran() const
    {
        return Fiche()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
    }
    // Once the events of the moment are handled: the window system sends
    // its rectangle in several steps.
    void Planifier()
    {
        if (!m_aRevoir || m_planifie)
            return;
        m_planifie = true;
        QTimer::singleShot(0, this, [this] {
            m_planifie = false;
            if (m_aRevoir && Fiche()->isVisible() && !PleinEcran() && !Marges(Fiche()).isNull()) {
                m_aRevoir = false;
                m_apres();
            }
        });
    }

    std::function<void()> m_avant;
    std::function<void()> m_apres;
    bool m_aRevoir = false;
    bool m_planifie = false;
};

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

QRect GarderDansBureau(const QRect &fiche, const QRect &bureau, const QSize &minimum)
{
    if (bureau.isEmpty())
        return fiche;
    // In 64 bits: a rectangle far off (a damaged setting) must not overflow.
    const int64_t largeur = std::max<int64_t>(std::min(fiche.width(), bureau.width()), minimum.width());
    const int64_t hauteur = std::max<int64_t>(std::min(fiche.height(), bureau.height()), minimum.height());
    const auto dedans = [](int64_t v, int64_t taille, int64_t debut, int64_t etendue) {
        return taille >= etendue ? debut : std::clamp(v, debut, debut + etendue - taille);
    };
    const int64_t x = dedans(fiche.left(), largeur, bureau.left(), bureau.width());
    const int64_t y = dedans(fiche.top(), hauteur, bureau.top(), bureau.height());
    return QRect(Borne(x), Borne(y), Borne(largeur), Borne(hauteur));
}

void GarderFicheALEcran(QWidget *fiche)
{
    if (fiche == nullptr)
        return;
    const QMargins marges = MargesCadre(fiche);
    const QRect cadre = fiche->geometry().marginsAdded(marges);
    const QSize minimum = fiche->minimumSize().grownBy(marges);
    const QRect r = GarderDansBureau(cadre, ZoneDisponible(cadre), minimum);
    if (r.size() != cadre.size())
        fiche->resize(r.size().shrunkBy(marges));
    // A window's position is its frame's.
    if (r.topLeft() != cadre.topLeft())
        fiche->move(r.topLeft());
}

void CentrerSurFenetre(QWidget *fiche, const QWidget *reference)
{
    if (fiche == nullptr)
        return;
    const bool surFenetre = reference && reference->isVisible();
    QRect cadre = fiche->geometry().marginsAdded(MargesCadre(fiche, reference));
    cadre.moveCenter(surFenetre ? reference->frameGeometry().center() : ZoneDisponible(cadre).center());
    fiche->move(cadre.topLeft());
    GarderFicheALEcran(fiche);
}

QWidget *FenetrePrincipale()
{
    const auto *maitre = dynamic_cast<const TWinRegFiche *>(TWinReg::TrouverMaitre());
    return maitre ? maitre->Fiche() : nullptr;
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
    : TWinReg(fiche ? fiche->objectName() : QString(), principale), m_fiche(fiche), m_principale(principale)
{
    if (fiche == nullptr || !fiche->isWindow())
        MessageCentre(QStringLiteral("WinReg : Owner <> TForm : ") + (fiche ? fiche->objectName() : QString()));
    else
        m_suivi = new SuiviAffichage(
            fiche, [this] { AvantAffichage(); }, [this] { CadreConnu(); });
}

TWinRegFiche::~TWinRegFiche()
{
    delete m_suivi.data();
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
    // A form never shown stands where nobody saw it (the corner of the
    // screen, for a dialog): that is no placement to keep.
    if (!m_fiche || !m_montree)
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
    // Earlier versions stored, at exit, the corner where a dialog never
    // opened stood: a dialog's placement at the very origin is taken for none.
    const bool coinJamaisVu = !m_principale && p.rectangleLu && p.gauche == 0 && p.haut == 0;
    if (restaurer) {
        m_fiche->setWindowState(m_fiche->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        if (p.rectangleLu && !coinJamaisVu) {
            Borner(m_fiche, p.gauche, p.haut, p.largeur, p.hauteur);
            QCoreApplication::processEvents();
        }
    }
    // Brought back on the screen in its normal state, so the maximised or
    // minimised state set next keeps that normal rectangle. A form left
    // where it stands is placed when it shows.
    if (m_fiche->testAttribute(Qt::WA_Moved) || m_fiche->isVisible())
        GarderFicheALEcran(m_fiche);
    if (restaurer && p.etat == PlacementFiche::Maximise)
        m_fiche->setWindowState(m_fiche->windowState() | Qt::WindowMaximized);
    else if (restaurer && p.etat == PlacementFiche::Minimise)
        m_fiche->setWindowState(m_fiche->windowState() | Qt::WindowMinimized);
}

void TWinRegFiche::AvantAffichage()
{
    if (!m_fiche)
        return;
    const bool premiere = !m_montree;
    m_montree = true;
    if (m_fiche->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    if (premiere && !m_principale && !m_fiche->testAttribute(Qt::WA_Moved)) {
        const QWidget *parente = m_fiche->parentWidget() ? m_fiche->parentWidget()->window() : nullptr;
        CentrerSurFenetre(m_fiche, parente && parente->isVisible() ? parente : FenetrePrincipale());
        return;
    }
    GarderFicheALEcran(m_fiche);
}

void TWinRegFiche::CadreConnu()
{
    GarderFicheALEcran(m_fiche);
}
