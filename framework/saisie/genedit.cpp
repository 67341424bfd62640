#include "genedit.h"

#include "framework/ecran/uneligne.h"
#include "framework/saisie/caracteretape.h"
#include "framework/saisie/miniinput.h"

#include "utility/exception.h"
#include "utility/expression.h"
#include "utility/systeme.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

namespace {

// Sets a flag for the life of the scope, and clears it however the scope ends.
class Drapeau
{
public:
    explicit Drapeau(bool &d) : m_d(d) { m_d = true; }
    ~Drapeau() { m_d = false; }
    Drapeau(const Drapeau &) = delete;
    Drapeau &operator=(const Drapeau &) = delete;

private:
    bool &m_d;
};

} // namespace

TCustomGenEdit::TCustomGenEdit(QWidget *parent) : QLineEdit(parent)
{
    // A line break or a control character pasted in would show as blanks
    // and be saved otherwise.
    LimiterAUneLigne(this);
    connect(this, &QLineEdit::textChanged, this, [this] { Changement(); });
    Valider();
}

void TCustomGenEdit::SetGE_TypeVal(TTypeVal type)
{
    FV.SetTypeVal(type);
    Valider();
}

void TCustomGenEdit::SetGE_ValMin(const QString &v)
{
    FV.SetValMin(v);
    SetHint(BulleBornes(HintBase, FHint, FV.ValMin(), FV.ValMax()));
    Valider();
}

void TCustomGenEdit::SetGE_ValMax(const QString &v)
{
    FV.SetValMax(v);
    SetHint(BulleBornes(HintBase, FHint, FV.ValMin(), FV.ValMax()));
    Valider();
}

void TCustomGenEdit::SetGE_ColorOK(const QColor &c)
{
    FColorOk = c;
    MajCouleur();
}

void TCustomGenEdit::SetGE_ColorErr(const QColor &c)
{
    FColorErr = c;
    MajCouleur();
}

void TCustomGenEdit::SetHint(const QString &hint)
{
    FHint = hint;
    const qsizetype barre = hint.indexOf(u'|');
    QString bulle = barre < 0 ? hint : hint.left(barre);
    bulle.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    setToolTip(bulle.trimmed());
    setStatusTip(barre < 0 ? hint : hint.mid(barre + 1));
}

bool TCustomGenEdit::GetValOK() const
{
    return !isEnabled() || (FV.TradOk() && FV.LimOk());
}

void TCustomGenEdit::SetText(const QString &texte)
{
    const Drapeau ecriture(FEnEcriture);
    Ftext = texte;
    QLineEdit::setText(texte);
}

void TCustomGenEdit::TypeText(const QString &texte)
{
    SetText(texte);
    MajCouleur();
}

bool TCustomGenEdit::TexteLisible() const
{
    TValeurTypee essai = FV;
    QString texte = Ftext;
    essai.Valider(texte);
    return essai.TradOk();
}

QColor TCustomGenEdit::CouleurFond() const
{
    return palette().color(QPalette::Base);
}

void TCustomGenEdit::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TCustomGenEdit::Valider()
{
    FV.Valider(Ftext);
}

void TCustomGenEdit::Colorer(const QColor &c)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, c.isValid() ? c : QApplication::palette(this).color(QPalette::Base));
    setPalette(p);
}

void TCustomGenEdit::MajCouleur()
{
    if (!isEnabled()) {
        Colorer(QColor());
        return;
    }
    Valider();
    if (!(FV.TradOk() && FV.LimOk()))
        Colorer(FColorErr);
    else if (isModified())
        Colorer(ColorChanging);
    else
        Colorer(FColorOk);
}

void TCustomGenEdit::Reformater()
{
    SetText(FV.TexteReformate());
    MajCouleur();
}

void TCustomGenEdit::Changement()
{
    if (FEnEcriture)
        return;
    const QString texte = QLineEdit::text();
    if (texte != Ftext) {
        Fvalprec = Ftext;
        Ftext = texte;
        // A text made one line as it was pasted is put in afresh, which the
        // edit counts as unchanged: it is the user's change all the same.
        if (!isModified())
            setModified(true);
    }
    // The colour shows the text as it stands now, this key included.
    MajCouleur();
}

void TCustomGenEdit::Sortir()
{
    MajCouleur();
    if (!FV.TradOk())
        return; // the text stays as typed, in the error colour
    Reformater();
    emit Sortie();
}

void TCustomGenEdit::SaisirExpression()
{
    QString expr = FCalculPrec;
    const QPoint coin = mapToGlobal(QPoint(0, 0));
    if (!SaisieMini(coin.x(), coin.y(), width(), FHint, expr))
        return;
    FCalculPrec = expr;
    try {
        Tvaleur resultat;
        if (!EvaluerExpr(resultat, expr)) {
            // Not an expression: nothing changes, and the user is told why
            // (unless nothing was typed).
            if (!expr.trimmed().isEmpty())
                MessageCentre(
                    QStringLiteral("« %1 » n'est pas une expression correcte ; le champ n'a pas changé.").arg(expr));
            return;
        }
        if (FV.TypeVal() == TTypeVal::_integer)
            FV.ValeurI = static_cast<int32_t>(static_cast<uint32_t>(resultat.val_I()));
        else
            FV.ValeurD = resultat.val_D() / FV.CoefAff();
        Reformater();
    } catch (const Exception &e) {
        // A result of the wrong kind, a division by zero...: the field stays as it was.
        MessageCentre(e.Message());
    }
}

void TCustomGenEdit::keyPressEvent(QKeyEvent *event)
{
    const QString texte = event->text();
    const bool commande = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!CaractereTape(texte) || commande) {
        // Keys without a character (arrows), shortcuts (copy, paste, select
        // all) and the editing keys (Enter, Escape, Backspace, Delete) are the
        // edit's own.
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar c = texte.at(0);
    switch (FV.FiltrerCaractere(c, Ftext)) {
    case TSortCaractere::Refuse:
        event->accept();
        return;
    case TSortCaractere::Expression:
        event->accept();
        SaisirExpression();
        Changement();
        return;
    case TSortCaractere::Accepte:
        if (c == texte.at(0))
            QLineEdit::keyPressEvent(event);
        else {
            event->accept();
            insert(QString(c));
        }
        return;
    }
}

void TCustomGenEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    selectAll();
    selonclick = true;
}

void TCustomGenEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (selonclick && !isReadOnly() && !hasSelectedText())
        selectAll();
    selonclick = false;
}

void TCustomGenEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Another window taking the focus (a dialog, the expression pop-up) is
    // not leaving the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    Sortir();
}

void TCustomGenEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        MajCouleur();
}
