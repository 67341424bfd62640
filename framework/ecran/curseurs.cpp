/*
 * Keeps one process-wide cursor state: the number shown now and a stack of earlier numbers held as
 * text, most recent first, each followed by a space. EmpilerCurseur pushes the current number,
 * then shows the new one; DepilerCurseur takes the first number off and shows it again. Montrer
 * maps numbers to Qt shapes and keeps at most one override cursor of its own in place, so pushes
 * and pops never pile up overrides in Qt.
 */
#include "curseurs.h"

#include "utility/listechamps.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

namespace {

struct Etat
{
    QString pile;
    int courant = crDefault;
    bool surcharge = false; // an override cursor of ours is in place
};

Etat &etat()
{
    static Etat e;
    return e;
}

bool Forme(int numero, Qt::CursorShape &forme)
{
    switch (numero) {
    case crArrow:
        forme = Qt::ArrowCursor;
        return true;
    case crCross:
        forme = Qt::CrossCursor;
        return true;
    case crIBeam:
        forme = Qt::IBeamCursor;
        return true;
    case crSizeNESW:
        forme = Qt::SizeBDiagCursor;
        return true;
    case crSizeNS:
        forme = Qt::SizeVerCursor;
        return true;
    case crSizeNWSE:
        forme = Qt::SizeFDiagCursor;
        return true;
    case crSizeWE:
        forme = Qt::SizeHorCursor;
        return true;
    case crUpArrow:
        forme = Qt::UpArrowCursor;
        return true;
    case crHourGlass:
        forme = Qt::WaitCursor;
        return true;
    case crNo:
        forme = Qt::ForbiddenCursor;
        return true;
    case crAppStart:
        forme = Qt::BusyCursor;
        return true;
    case crHelp:
        forme = Qt::WhatsThisCursor;
        return true;
    case crHandPoint:
        forme = Qt::PointingHandCursor;
        return true;
    case crSizeAll:
        forme = Qt::SizeAllCursor;
        return true;
    // Numbers without a shape, crDefault among them, answer false and so lift the override.
    default:
        return false;
    }
}

// Shows the cursor: the default one (or a number that is no cursor) lifts
// our override; any other replaces it.
void Montrer(int numero)
{
    Etat &e = etat();
    // The number is recorded even without a GUI application, so the stack still works without a
    // screen.
    e.courant = numero;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return;
    Qt::CursorShape forme;
    if (!Forme(numero, forme)) {
        if (e.surcharge)
            QGuiApplication::restoreOverrideCursor();
        e.surcharge = false;
    } else if (e.surcharge) {
        QGuiApplication::changeOverrideCursor(QCursor(forme));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(forme));
        e.surcharge = true;
    }
    // Let the new cursor reach the screen; clicks wait until the operation ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void EmpilerCurseur(int numero)
{
    Etat &e = etat();
    // Example: with -11 shown and the stack "0 ", pushing -2 leaves "-11 0 " and shows -2.
    e.pile = QString::number(e.courant) + QLatin1Char(' ') + e.pile;
    Montrer(numero);
}

void EmpilerCurseurSablier()
{
    EmpilerCurseur(crHourGlass);
}
void EmpilerCurseurFleche()
{
    EmpilerCurseur(crArrow);
}

void DepilerCurseur()
{
    Etat &e = etat();
    if (e.pile.isEmpty())
        return;
    const QString premier = ExtrairePremier(e.pile, QChar(u' '));
    bool ok = false;
    // A first field that does not read as a number shows the default cursor.
    const int numero = premier.toInt(&ok);
    Montrer(ok ? numero : crDefault);
}

int CurseurEcran()
{
    return etat().courant;
}
QString PileCurseurs()
{
    return etat().pile;
}
