#pragma once
// What a typed edit knows without being a widget: the kind of value it holds,
// the filter of the characters typed into it, the reading of its text into a
// value checked against two bounds, and the writing of that value back with a
// display coefficient and a pattern. The edit (framework/saisie/genedit.h) keeps one
// of these and only adds the keyboard, the colours and the focus.
#include <QChar>
#include <QString>

#include <cstdint>

// The kind of value an edit holds.
enum class TTypeVal
{
    _integer,
    _double,
    _date,
    _string,
};

// Case conversion of typed letters.
enum TTypeFltrUpLo
{
    ulNeutre,
    ulUPcase,
    ulLOcase,
};

// Spaces refused, or refused while the text is empty.
enum TTypeFltrSpace
{
    fsNeutre,
    fsNoSpace,
    fsNoLeadingSpace,
};

// Typed characters limited to, or refused from, a list.
enum TTypeFltrChars
{
    fcNeutre,
    fcAllowed,
    fcRefused,
};

// What becomes of one typed character.
enum class TSortCaractere
{
    Accepte,    // passed on, possibly converted
    Refuse,     // dropped
    Expression, // "=" in a numeric edit: the expression input opens instead
};

class TValeurTypee
{
public:
    TValeurTypee();

    // Setting the kind also sets the coefficient and the filters that go
    // with it (an integer or a date has coefficient 1; a real keeps its own).
    TTypeVal TypeVal() const { return FTypeVal; }
    void SetTypeVal(TTypeVal type);

    // Display pattern ("%.3f"); stored trimmed. Empty: the general form.
    const QString &ChnFrmt() const { return FChnFrmt; }
    void SetChnFrmt(const QString &frmt);

    // Bounds as texts, in display units (an integer, a real, a date, or for a
    // text an example whose length is the bound); stored trimmed. Empty or
    // unreadable: no bound.
    const QString &ValMin() const { return FValMin; }
    const QString &ValMax() const { return FValMax; }
    void SetValMin(const QString &v);
    void SetValMax(const QString &v);

    // Shown text = value x coefficient; 0 is stored as 1.
    double CoefAff() const { return FCoefAff; }
    void SetCoefAff(double coef);

    // The filters can be changed only while the kind is a text; setting the
    // list applies the case filter to it, and so does setting the case filter.
    TTypeFltrUpLo FltrUpLo() const { return FFltrUpLo; }
    TTypeFltrSpace FltrSpace() const { return FFltrSpace; }
    TTypeFltrChars FltrChars() const { return FFltrChars; }
    const QString &FltrCharsList() const { return FFltrCharsList; }
    void SetFltrUpLo(TTypeFltrUpLo f);
    void SetFltrSpace(TTypeFltrSpace f);
    void SetFltrChars(TTypeFltrChars f);
    void SetFltrCharsList(const QString &liste);

    // The fate of character c typed while the text is texte; c may come back
    // converted (upper case; a comma in a real number becomes its point).
    // Control characters other than backspace are dropped; characters
    // beyond Latin-1 pass unchanged.
    TSortCaractere FiltrerCaractere(QChar &c, const QString &texte) const;

    // Reads texte as the kind and checks the bounds. For every kind but a
    // text, texte is trimmed first (the caller keeps the trimmed text). An
    // unreadable text leaves the values as they were, TradOk false.
    void Valider(QString &texte);
    bool TradOk() const { return FtradOk; }
    bool LimOk() const { return FlimOk; }

    // d x coefficient in the pattern, else in the general 15-digit form.
    QString FormaterD(double d) const;
    // The value written back in its display form, as the edit shows it once
    // the user leaves it (in a number, no-break spaces become spaces; a text
    // keeps its own).
    QString TexteReformate() const;

    int32_t ValeurI = 0;
    double ValeurD = 0.0;  // in internal units: the text divided by the coefficient
    double ValeurDT = 0.0; // days since 30/12/1899, the fraction being the time of day
    QString ValeurS;

private:
    TTypeVal FTypeVal = TTypeVal::_integer;
    QString FChnFrmt;
    QString FValMin, FValMax;
    double FCoefAff = 1.0;
    TTypeFltrUpLo FFltrUpLo = ulNeutre;
    TTypeFltrSpace FFltrSpace = fsNeutre;
    TTypeFltrChars FFltrChars = fcNeutre;
    QString FFltrCharsList;
    bool FtradOk = true;
    bool FlimOk = true;
};

// The hint of an edit with bounds: hintBase (the control's own hint and a CR,
// taken from hintControle the first time) followed by "min < (valeur admise)
// < max", "(rien)" standing for a missing bound; then "|" and the own hint as
// the long hint.
QString BulleBornes(QString &hintBase, const QString &hintControle, const QString &valMin, const QString &valMax);

// Dates as the edits read and write them: day/month/year with two or four
// digits for the year, then optionally hours:minutes[:seconds].
bool TexteVersDate(const QString &texte, double &jours);
// "dd/mm/yy" by default; a pattern uses d, dd, m, mm, yy, yyyy, h, hh, n, nn
// (minutes), s, ss and copies every other character.
QString DateVersTexte(double jours, const QString &motif = QString());
