#pragma once
// The typed edit: a one-line edit that holds a value of a declared kind
// (integer, real, date, text), keeps its text read into that value, checks it
// against two bounds, colours itself by the result as the text stands after
// each change, filters the characters typed, writes the value back in a
// display pattern when the user leaves it, and lets the user type "=" in a
// numeric field to enter an expression whose result becomes the value.
// The rules without the widget are in framework/saisie/valeurtypee.h.
#include "framework/saisie/valeurtypee.h"

#include <QColor>
#include <QLineEdit>
#include <QString>

class TCustomGenEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Background of a valid value that the user changed.
    static inline const QColor ColorChanging = QColor(0xC0, 0xDC, 0xC0);

    explicit TCustomGenEdit(QWidget *parent = nullptr);

    // ---- Settings -----------------------------------------------------------
    // Setting the kind also sets the coefficient and the filters that go with it.
    TTypeVal GE_TypeVal() const { return FV.TypeVal(); }
    void SetGE_TypeVal(TTypeVal type);
    QString GE_ChnFrmt() const { return FV.ChnFrmt(); }
    void SetGE_ChnFrmt(const QString &frmt) { FV.SetChnFrmt(frmt); }
    // Bounds in display units; setting one builds the hint and checks the text again.
    QString GE_ValMin() const { return FV.ValMin(); }
    QString GE_ValMax() const { return FV.ValMax(); }
    void SetGE_ValMin(const QString &v);
    void SetGE_ValMax(const QString &v);
    double GE_CoefAff() const { return FV.CoefAff(); }
    void SetGE_CoefAff(double coef) { FV.SetCoefAff(coef); }
    // An invalid colour stands for the window colour of the palette.
    QColor GE_ColorOK() const { return FColorOk; }
    QColor GE_ColorErr() const { return FColorErr; }
    void SetGE_ColorOK(const QColor &c);
    void SetGE_ColorErr(const QColor &c);
    TTypeFltrUpLo GE_FltrUpLo() const { return FV.FltrUpLo(); }
    TTypeFltrSpace GE_FltrSpace() const { return FV.FltrSpace(); }
    TTypeFltrChars GE_FltrChars() const { return FV.FltrChars(); }
    QString GE_FltrCharsList() const { return FV.FltrCharsList(); }
    void SetGE_FltrUpLo(TTypeFltrUpLo f) { FV.SetFltrUpLo(f); }
    void SetGE_FltrSpace(TTypeFltrSpace f) { FV.SetFltrSpace(f); }
    void SetGE_FltrChars(TTypeFltrChars f) { FV.SetFltrChars(f); }
    void SetGE_FltrCharsList(const QString &l) { FV.SetFltrCharsList(l); }
    // The hint: "tooltip|long hint"; the part before "|" is the tooltip, the
    // part after it the status tip.
    QString Hint() const { return FHint; }
    void SetHint(const QString &hint);

    // ---- Value --------------------------------------------------------------
    // True when the edit is disabled; else whether the latest check read the
    // text and found it within the bounds.
    bool ValOK() const { return GetValOK(); }
    virtual bool GetValOK() const;
    // The kept text, the one that is read.
    QString Text() const { return Ftext; }
    void SetText(const QString &texte);
    QString ReadText() const { return Ftext; }
    // Writes a text by program, then colours the edit.
    void TypeText(const QString &texte);
    QString FormaterD(double d) const { return FV.FormaterD(d); }
    bool EnEcriture() const { return FEnEcriture; }
    int32_t ValeurI() const { return FV.ValeurI; }
    double ValeurD() const { return FV.ValeurD; }
    double ValeurDT() const { return FV.ValeurDT; }
    QString ValeurS() const { return FV.ValeurS; }
    // Whether the kept text reads as a value of the kind (bounds aside).
    bool TexteLisible() const;
    // The last expression typed in the pop-up (it pre-fills the next one).
    QString CalculPrec() const { return FCalculPrec; }
    // The background shown now.
    QColor CouleurFond() const;
    // Gives the focus and selects the whole text.
    void SetFocus();

signals:
    // The user left the edit with a text that reads (re-formatted by then).
    void Sortie();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

    // The text changed (by the user): the kept text follows, and the colour.
    void Changement();
    // Leaving the edit: a text that reads is written back in the pattern.
    void Sortir();
    void MajCouleur();
    void Reformater();
    // "=": the expression pop-up; its result becomes the value.
    void SaisirExpression();

private:
    void Valider();
    void Colorer(const QColor &c);

    TValeurTypee FV;
    QString Ftext;
    QString Fvalprec;
    QString FCalculPrec;
    QString HintBase;
    QString FHint;
    QColor FColorOk;
    QColor FColorErr = QColor(0xFF, 0x00, 0x00);
    bool FEnEcriture = false;
    bool selonclick = false;
};

// The same edit as a component of forms.
class TGenEdit : public TCustomGenEdit
{
    Q_OBJECT

public:
    using TCustomGenEdit::TCustomGenEdit;
};
