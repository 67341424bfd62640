/*
 * An edit box for a bounded whole number. ValiderTexteEntier reads and checks a text; the edit
 * calls it on leaving and whenever its value is asked for, writing an accepted number back in the
 * pattern and keeping it as the value. Typing is filtered to digits and signs, and a refused text
 * on leaving brings a message and puts the focus back.
 */
#include "entieredit.h"

#include "framework/saisie/caracteretape.h"

#include "utility/lecteurs.h"
#include "utility/nombres.h"
#include "utility/systeme.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {

// Both limits at 0 means no limits: (0, 0) accepts -5, while (1, 10) refuses 0 and 11.
bool DansLimites(int32_t li, int32_t valMin, int32_t valMax)
{
    return (valMin == 0 && valMax == 0) || (valMin <= li && li <= valMax);
}

} // namespace

bool ValiderTexteEntier(const QString &texte, int32_t valMin, int32_t valMax, const QString &frmt, int32_t &valeur,
                        QString &texteFormate)
{
    QString s = Trim(texte);
    // Empty reads as 0 and is still checked against the limits, so with (1, 10) an empty text is
    // refused.
    if (s.isEmpty())
        s = QStringLiteral("0");
    int32_t n = 0;
    if (!LireEntier(s, n) || !DansLimites(n, valMin, valMax))
        return false;
    valeur = n;
    texteFormate = Format(frmt, {n});
    return true;
}

QString MessageEntierRefuse(int32_t valMin, int32_t valMax, const QString &frmt)
{
    // Both limits go through the one pattern: with "%d", 1 and 10 the message ends "(<1 ou >10)".
    return Format(QStringLiteral("valeur non entière ou hors limites (<") + frmt + QStringLiteral(" ou >") + frmt +
                      QStringLiteral(")"),
                  {valMin, valMax});
}

TLongintEdit::TLongintEdit(QWidget *parent) : QLineEdit(QStringLiteral("0"), parent) {}

bool TLongintEdit::Check(int32_t li) const
{
    return DansLimites(li, FValMin, FValMax);
}

bool TLongintEdit::ValOK()
{
    int32_t v = 0;
    QString texte;
    if (ValiderTexteEntier(QLineEdit::text(), FValMin, FValMax, FChnFrmt, v, texte)) {
        FValeur = v;
        setText(texte);
        return true;
    }
    if (FMsgErreur)
        MessageCentre(MessageEntierRefuse(FValMin, FValMax, FChnFrmt));
    return false;
}

bool TLongintEdit::CheckOK() const
{
    QString s = QLineEdit::text();
    int32_t n = 0;
    return LireEntier(s, n) && Check(n);
}

int32_t TLongintEdit::Valeur()
{
    // The result is ignored: after a refused text this returns the last accepted value.
    ValOK();
    return FValeur;
}

void TLongintEdit::SetValeur(int32_t v)
{
    if (!Check(v))
        return;
    FValeur = v;
    setText(Format(FChnFrmt, {v}));
}

void TLongintEdit::keyPressEvent(QKeyEvent *event)
{
    const QString texte = event->text();
    const bool commande = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!CaractereTape(texte) || commande) {
        // Arrows, shortcuts and the editing keys: Enter, Backspace, Delete.
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar c = texte.at(0);
    // Signs are let in at any position; whether the text reads is settled when it is validated.
    if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-') {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept(); // every other character
}

void TLongintEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (!hasSelectedText())
        selectAll();
}

void TLongintEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The flag keeps a second focus loss from queuing another check while one is waiting or its
    // message is open.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason || FValidationEnCours)
        return;
    // Checked once the focus has settled: a message box opened in the middle
    // of a focus change would start another one.
    FValidationEnCours = true;
    QTimer::singleShot(0, this, [this] {
        const bool ok = ValOK();
        FValidationEnCours = false;
        if (!ok)
            setFocus(Qt::OtherFocusReason);
    });
}
