#include "frmpbx.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

TFrmPbx *FrmPbx = nullptr;

// The paint box: paints the frame's drawing and hands the mouse buttons to it.
// Wheel events are left to travel up to the frame.
class TBoitePeinture : public QWidget
{
public:
    TBoitePeinture(TFrmPbx *cadre, QWidget *parent) : QWidget(parent), m_cadre(cadre) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_cadre->PBxPaint(p);
    }
    void mousePressEvent(QMouseEvent *e) override { m_cadre->PbxMouseDown(e->position()); }
    void mouseReleaseEvent(QMouseEvent *e) override { m_cadre->PbxMouseUp(e->position()); }
    void wheelEvent(QWheelEvent *e) override { m_cadre->molette(e, e->position()); }

private:
    TFrmPbx *m_cadre;
};

TFrmPbx::TFrmPbx(QWidget *parent) : QWidget(parent)
{
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(12);
    setFont(police);

    PnPbx = new QWidget(this);
    PnPbx->setAutoFillBackground(true);
    PBx = new TBoitePeinture(this, PnPbx);
    // The paint box paints every pixel itself.
    PBx->setAttribute(Qt::WA_OpaquePaintEvent);
    // Texts are written in the frame's font colour: black, whatever the
    // desktop's theme, since the script chooses the background (white for
    // the bell) and a theme's light text would vanish on it.
    QPalette couleurs = PBx->palette();
    couleurs.setColor(QPalette::WindowText, Qt::black);
    PBx->setPalette(couleurs);

    PnBtn = new QWidget(this);
    BtTracePP = new QPushButton(QStringLiteral("Tracé==>PP"), PnBtn);
    BtTracePP->setGeometry(0, 1, 100, 21);
    connect(BtTracePP, &QPushButton::clicked, this, &TFrmPbx::BtTracePPClick);

    Trace(QString(), Qt::black);
    placerEnfants();
}

TFrmPbx::~TFrmPbx()
{
    if (FrmPbx == this)
        FrmPbx = nullptr;
}

QWidget *TFrmPbx::PaintBox() const
{
    return PBx;
}

void TFrmPbx::SetParents(QWidget *form, QWidget *parent)
{
    ParentForm = form;
    if (parent != parentWidget())
        setParent(parent);
    // The frame fills its container through the container's layout.
    if (parent) {
        QLayout *disposition = parent->layout();
        if (!disposition) {
            disposition = new QVBoxLayout(parent);
            disposition->setContentsMargins(0, 0, 0, 0);
        }
        if (disposition->indexOf(this) < 0)
            disposition->addWidget(this);
    }
    show();
    FrameResize();
}

void TFrmPbx::GetParents(QWidget *&form, QWidget *&parent) const
{
    form = ParentForm;
    parent = parentWidget();
}

void TFrmPbx::Init(double xmin, double ymin, double xmax, double ymax)
{
    Fxmin = xmin;
    Fymin = ymin;
    Fxmax = xmax;
    Fymax = ymax;
    FrameResize();
}

void TFrmPbx::Trace(const QString &txtra, const QColor &clrFond)
{
    Ftxtra = txtra;
    m_commandes = AnalyserTexteTrace(txtra);
    m_fond = clrFond;
    m_efface = false;
    QPalette palette = PnPbx->palette();
    palette.setColor(QPalette::Window, clrFond);
    PnPbx->setPalette(palette);
    PBx->update();
}

void TFrmPbx::placerEnfants()
{
    const int hauteurBoite = std::max(0, height() - HauteurBarre);
    PnPbx->setGeometry(0, 0, width(), hauteurBoite);
    PBx->setGeometry(0, 0, width(), hauteurBoite);
    PnBtn->setGeometry(0, hauteurBoite, width(), HauteurBarre);
}

void TFrmPbx::FrameResize()
{
    // The frame's size follows its container through the container's layout
    // (SetParents), so it is already the container's here.
    placerEnfants();
    m_vue = AjusterVue(Fxmin, Fymin, Fxmax, Fymax, size(), PBx->size());
    m_efface = false;
    PBx->update();
}

void TFrmPbx::Clear()
{
    // The script stays: the next Trace, Init, refit, pan or zoom shows it again.
    m_efface = true;
    PBx->update();
}

void TFrmPbx::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FrameResize();
}

void TFrmPbx::PBxPaint(QPainter &p) const
{
    TSupportTrace support;
    support.taille = PBx->size();
    support.fond = m_fond;
    support.couleurTexte = PBx->palette().color(QPalette::WindowText);
    support.police = font();
    static const std::vector<TCommandeTrace> rien;
    PeindreTexteTrace(p, m_efface ? rien : m_commandes, m_vue, support);
}

QImage TFrmPbx::ImageDessin() const
{
    QImage image(PBx->size(), QImage::Format_RGB32);
    // Texts are sized in points: the image takes the screen's resolution so
    // that the copy looks like the paint box.
    const double pouce = 0.0254;
    image.setDotsPerMeterX(int(std::lround(PBx->logicalDpiX() / pouce)));
    image.setDotsPerMeterY(int(std::lround(PBx->logicalDpiY() / pouce)));
    if (!image.isNull()) {
        QPainter p(&image);
        PBxPaint(p);
    }
    return image;
}

void TFrmPbx::BtTracePPClick()
{
    if (QClipboard *pp = QGuiApplication::clipboard())
        pp->setImage(ImageDessin());
}

void TFrmPbx::PbxMouseDown(QPointF pos)
{
    msposdown = pos;
}

void TFrmPbx::PbxMouseUp(QPointF pos)
{
    DeplacerVue(m_vue, msposdown, pos);
    m_efface = false;
    PBx->update();
}

void TFrmPbx::wheelEvent(QWheelEvent *event)
{
    molette(event, PBx->mapFrom(this, event->position()));
}

void TFrmPbx::molette(QWheelEvent *event, QPointF curseur)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    event->accept();
    if (ZoomerVue(m_vue, delta, curseur)) {
        m_efface = false;
        PBx->update();
    }
}

TFrmPbx *CreerFrmPbx(QWidget *form, QWidget *parent)
{
    auto *cadre = new TFrmPbx(parent ? parent : form);
    cadre->SetParents(form, parent);
    FrmPbx = cadre;
    return cadre;
}
