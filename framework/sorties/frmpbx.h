#pragma once
// The drawing frame: shows a drawing script to scale in its paint box, with a
// button bar below. The world box is fitted into the frame at every resize or
// Init; the user pans by dragging with any button and zooms with the wheel
// about the cursor; the copy button puts the drawing on the clipboard as an
// image rendered from the script (never pixels read back from the screen).
#include "framework/sorties/textetrace.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <vector>

class QPushButton;
class TBoitePeinture;

class TFrmPbx : public QWidget
{
    Q_OBJECT

public:
    // Height of the button bar under the paint box.
    static constexpr int HauteurBarre = 23;

    explicit TFrmPbx(QWidget *parent = nullptr);
    ~TFrmPbx() override;

    // The owning form and the container the frame fills; shows the frame and refits.
    void SetParents(QWidget *form, QWidget *parent);
    void GetParents(QWidget *&form, QWidget *&parent) const;

    // A new world box to fit; forgets the user's pan and zoom.
    void Init(double xmin, double ymin, double xmax, double ymax);
    // A new script and background colour; repaints.
    void Trace(const QString &txtra, const QColor &clrFond);
    // Refits the world box into the frame as it is now; forgets pan and zoom.
    void FrameResize();
    // Shows the background only, until the next Trace, Init, refit, pan or zoom.
    void Clear();

    // The drawing as the paint box shows it, rendered from the script.
    QImage ImageDessin() const;
    // The copy button: replaces the clipboard's content by that image.
    void BtTracePPClick();

    const QString &TexteTrace() const { return Ftxtra; }
    QColor Fond() const { return m_fond; }
    const TVueTrace &Vue() const { return m_vue; }
    QWidget *PaintBox() const;
    QPushButton *BoutonCopie() const { return BtTracePP; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class TBoitePeinture;
    void PBxPaint(QPainter &p) const;
    void PbxMouseDown(QPointF pos);
    // Pans: what was under the button-down point comes under this one.
    void PbxMouseUp(QPointF pos);
    // Zooms about the cursor, given in paint-box pixels.
    void molette(QWheelEvent *event, QPointF curseur);
    void placerEnfants();

    QWidget *PnPbx = nullptr;
    TBoitePeinture *PBx = nullptr;
    QWidget *PnBtn = nullptr;
    QPushButton *BtTracePP = nullptr;

    QWidget *ParentForm = nullptr;
    double Fxmin = 0.0, Fymin = 0.0, Fxmax = 0.0, Fymax = 0.0;
    QString Ftxtra;
    std::vector<TCommandeTrace> m_commandes; // Ftxtra read once, drawn at every paint
    QColor m_fond = Qt::black;
    bool m_efface = false; // Clear: the background only, until the view changes
    TVueTrace m_vue;
    QPointF msposdown;
};

// The program's one drawing frame, set by CreerFrmPbx.
extern TFrmPbx *FrmPbx;

// Creates the drawing frame owned by the form, inside the container.
TFrmPbx *CreerFrmPbx(QWidget *form, QWidget *parent);
