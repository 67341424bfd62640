#pragma once
// Message and question boxes with French buttons: centred on the screen, or
// opened at the mouse where the program asks for it.
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QCoreApplication;

// Loads Qt's own French texts (qtbase_fr.qm: "Oui", "Non", "Annuler" ...) into
// the application. Call once where the application starts. False when the
// translation could not be found.
bool ChargerTraductionQt(QCoreApplication &appli);

// A box centred on the screen with an OK button; a long text is cut so that
// the box fits in the screen (see TenirMessageDansLEcran).
void AfficherMessageCentre(const QString &message);

// The message with at most lignesMax lines, each of at most largeurMax
// characters: a line cut short ends with "…", and a last line "…" stands for
// the lines left out.
QString AbregerMessage(const QString &message, int lignesMax, int largeurMax);

// Shows the box, its text cut (AbregerMessage) until the box fits in the
// available height of its screen, and centred there when it was cut.
void TenirMessageDansLEcran(QMessageBox &boite);

// The message box at the mouse: its top-left corner at the mouse, never
// crossing the right or bottom edge of the screen. kind: the icon
// (Warning, Critical, Information, Question, NoIcon). Returns the button chosen.
QMessageBox::StandardButton MessageALaSouris(const QString &message, QMessageBox::Icon genre,
                                             QMessageBox::StandardButtons boutons);

// A Yes/No box at the mouse, Yes by default; true when Yes was chosen.
bool Confirmer(const QString &message);

// Where a box of that size opens for that mouse position on that screen.
QPoint PositionALaSouris(const QPoint &souris, const QSize &taille, const QRect &ecran);
