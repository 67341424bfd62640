/*
 * Implements the non-widget side of a typed edit. SetTypeVal chooses a kind and rewrites the
 * filters that go with it. FiltrerCaractere vets and converts each keystroke against those
 * filters. Valider reads the finished text into ValeurI, ValeurD, ValeurDT or ValeurS and sets
 * TradOk and LimOk. TexteReformate writes the value back through the coefficient and the pattern.
 * The filter setters act only on a text kind, so SetTypeVal must come before them, and a later
 * SetTypeVal overwrites the list and the space and character filters.
 */
#include "valeurtypee.h"

#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace {

// Day zero of ValeurDT: this date reads as 0, so 1/1/1900 reads as 2.
const QDate OrigineDates(1899, 12, 30);

QString SansBlancsADroite(const QString &s)
{
    qsizetype n = s.size();
    // Any code point at or below the space counts as blank here, so the CR that BulleBornes
    // appends goes with spaces and tabs.
    while (n > 0 && s.at(n - 1).unicode() <= u' ')
        --n;
    return s.left(n);
}

// A two-digit year lies within fifty years of today, as the system reads them.
int AnneeComplete(int annee, int chiffres)
{
    // The date pattern admits only two or four digits, so this keeps every four-digit year as
    // written.
    if (chiffres > 2)
        return annee;
    const int courante = QDate::currentDate().year();
    // The window is [current-50, current+50). With the current year at 2040, "95" gives 2095,
    // which is at least 2090, so it becomes 1995; "10" gives 2010 and stays.
    int a = (courante / 100) * 100 + annee;
    if (a >= courante + 50)
        a -= 100;
    else if (a < courante - 50)
        a += 100;
    return a;
}

} // namespace

TValeurTypee::TValeurTypee()
{
    // Without this, the header defaults would leave the filters neutral; a new object filters as
    // an integer edit from the start.
    SetTypeVal(TTypeVal::_integer);
}

void TValeurTypee::SetTypeVal(TTypeVal type)
{
    FTypeVal = type;
    switch (type) {
    case TTypeVal::_integer:
        FCoefAff = 1.0;
        FFltrSpace = fsNoSpace;
        FFltrChars = fcAllowed;
        FFltrCharsList = QStringLiteral("-+0123456789");
        break;
    // The coefficient is not reset here, so one set before switching to a real is kept.
    case TTypeVal::_double:
        FFltrSpace = fsNoSpace;
        FFltrChars = fcAllowed;
        FFltrCharsList = QStringLiteral("-+.0123456789E");
        // Upper-casing turns a typed "e" exponent into the "E" the list holds.
        FFltrUpLo = ulUPcase;
        break;
    case TTypeVal::_date:
        FCoefAff = 1.0;
        FFltrSpace = fsNoSpace;
        FFltrChars = fcAllowed;
        FFltrCharsList = QStringLiteral("/0123456789");
        break;
    case TTypeVal::_string:
        FCoefAff = 1.0;
        FFltrSpace = fsNeutre;
        FFltrChars = fcNeutre;
        // With fcNeutre and an empty list, no character is refused by the list.
        FFltrCharsList.clear();
        break;
    }
}

void TValeurTypee::SetChnFrmt(const QString &frmt)
{
    FChnFrmt = Trim(frmt);
}

void TValeurTypee::SetValMin(const QString &v)
{
    FValMin = Trim(v);
}

void TValeurTypee::SetValMax(const QString &v)
{
    FValMax = Trim(v);
}

void TValeurTypee::SetCoefAff(double coef)
{
    // Valider divides by this, so a zero would make every real value infinite or NaN.
    FCoefAff = coef == 0.0 ? 1.0 : coef;
}

void TValeurTypee::SetFltrUpLo(TTypeFltrUpLo f)
{
    FFltrUpLo = f;
    // The list is converted so that case-converted keystrokes still match it: "abc" under ulUPcase
    // becomes "ABC". ulNeutre leaves the list as it is.
    if (f == ulUPcase)
        FFltrCharsList = FFltrCharsList.toUpper();
    else if (f == ulLOcase)
        FFltrCharsList = FFltrCharsList.toLower();
}

void TValeurTypee::SetFltrSpace(TTypeFltrSpace f)
{
    if (FTypeVal == TTypeVal::_string)
        FFltrSpace = f;
}

void TValeurTypee::SetFltrChars(TTypeFltrChars f)
{
    if (FTypeVal == TTypeVal::_string)
        FFltrChars = f;
}

void TValeurTypee::SetFltrCharsList(const QString &liste)
{
    if (FTypeVal != TTypeVal::_string)
        return;
    FFltrCharsList = liste;
    // Re-applies the current case filter to the new list.
    SetFltrUpLo(FFltrUpLo);
}

TSortCaractere TValeurTypee::FiltrerCaractere(QChar &c, const QString &texte) const
{
    // Characters beyond Latin-1 skip every filter below, even the list and the case filter.
    if (c.unicode() >= 256)
        return TSortCaractere::Accepte;
    // Code 8 is backspace; tab, CR and every other control code are refused.
    if (c.unicode() < 32)
        return c.unicode() == 8 ? TSortCaractere::Accepte : TSortCaractere::Refuse;
    if ((FTypeVal == TTypeVal::_integer || FTypeVal == TTypeVal::_double) && c == u'=')
        return TSortCaractere::Expression;
    // The decimal comma a French user types from habit is the point the
    // program reads: dropped, it turned 1,05 into 105 without a word, a
    // value a hundred times too large in a force calculation.
    if (FTypeVal == TTypeVal::_double && c == u',')
        c = u'.';
    // Only ASCII a–z are raised, so accented Latin-1 letters stay lower case under ulUPcase, while
    // ulLOcase uses the full toLower.
    if (FFltrUpLo == ulUPcase && c >= u'a' && c <= u'z')
        c = QChar(c.unicode() - u'a' + u'A');
    else if (FFltrUpLo == ulLOcase)
        c = c.toLower();
    // The list is checked after conversion, so a comma in a real is tested as "." and passes.
    if (FFltrChars == fcAllowed && !FFltrCharsList.contains(c))
        return TSortCaractere::Refuse;
    if (FFltrChars == fcRefused && FFltrCharsList.contains(c))
        return TSortCaractere::Refuse;
    // texte is the whole current text, not the part before the caret, so fsNoLeadingSpace refuses
    // a space only in an empty edit.
    if (c == u' ' && (FFltrSpace == fsNoSpace || (FFltrSpace == fsNoLeadingSpace && texte.isEmpty())))
        return TSortCaractere::Refuse;
    return TSortCaractere::Accepte;
}

void TValeurTypee::Valider(QString &texte)
{
    // LimOk stays false on every early return; it becomes true only at the end, once the text is
    // read and every readable bound is met.
    FtradOk = true;
    FlimOk = false;
    switch (FTypeVal) {
    case TTypeVal::_integer: {
        texte = Trim(texte);
        int32_t v = 0;
        if (!TexteVersEntier(SansEspaces(texte), v)) {
            FtradOk = false;
            return;
        }
        ValeurI = v;
        int32_t borne = 0;
        // A bound that cannot be read as an integer is skipped, not treated as failed.
        if (TexteVersEntier(FValMin, borne) && ValeurI < borne)
            return;
        if (TexteVersEntier(FValMax, borne) && ValeurI > borne)
            return;
        break;
    }
    case TTypeVal::_double: {
        texte = Trim(texte);
        double v = 0.0;
        if (!TexteVersReel(SansEspaces(texte), v)) {
            FtradOk = false;
            return;
        }
        // The value is kept in internal units: with coefficient 1000, the text "2.5" gives 0.0025.
        ValeurD = v / FCoefAff;
        double borne = 0.0;
        // Bounds are in display units, so they are divided too: FValMin "1" with coefficient 1000
        // rejects values below 0.001.
        if (TexteVersReel(FValMin, borne) && borne / FCoefAff > ValeurD)
            return;
        if (TexteVersReel(FValMax, borne) && ValeurD > borne / FCoefAff)
            return;
        break;
    }
    case TTypeVal::_date: {
        texte = Trim(texte);
        double v = 0.0;
        // Spaces are not stripped here, because a space separates the date from the time.
        if (!TexteVersDate(texte, v)) {
            FtradOk = false;
            return;
        }
        ValeurDT = v;
        double borne = 0.0;
        if (TexteVersDate(FValMin, borne) && ValeurDT < borne)
            return;
        if (TexteVersDate(FValMax, borne) && ValeurDT > borne)
            return;
        break;
    }
    case TTypeVal::_string:
        // A text is not trimmed. Its bounds are lengths: FValMin "abc" demands at least 3
        // characters, and an empty FValMax sets no upper limit.
        ValeurS = texte;
        if (ValeurS.size() < FValMin.size())
            return;
        if (!FValMax.isEmpty() && FValMax.size() < ValeurS.size())
            return;
        break;
    }
    FlimOk = true;
}

QString TValeurTypee::FormaterD(double d) const
{
    // Back to display units: 0.0025 with coefficient 1000 shows as 2.5.
    const double v = d * FCoefAff;
    return FChnFrmt.isEmpty() ? FloatToStr(v) : Format(FChnFrmt, {v});
}

QString TValeurTypee::TexteReformate() const
{
    QString t;
    switch (FTypeVal) {
    case TTypeVal::_integer:
        // The integer is written without the coefficient.
        t = FChnFrmt.isEmpty() ? QString::number(ValeurI) : Format(FChnFrmt, {ValeurI});
        break;
    case TTypeVal::_double:
        t = FormaterD(ValeurD);
        break;
    case TTypeVal::_date:
        t = DateVersTexte(ValeurDT, FChnFrmt);
        break;
    case TTypeVal::_string:
        t = ValeurS;
        break;
    }
    // A number's pattern may part its thousands by no-break spaces; in a
    // text, one is a character the user typed, which stays.
    if (FTypeVal != TTypeVal::_string)
        t.replace(QChar(0xA0), QChar(u' '));
    return t;
}

QString BulleBornes(QString &hintBase, const QString &hintControle, const QString &valMin, const QString &valMax)
{
    const QString rien = QStringLiteral("(rien)");
    const QString r = (valMin.isEmpty() ? rien : valMin) + QStringLiteral(" < (valeur admise) < ") +
                      (valMax.isEmpty() ? rien : valMax);
    // hintBase is filled only while empty, so later calls keep the first control hint even if
    // hintControle changes.
    if (hintBase.isEmpty())
        hintBase = hintControle + QChar(u'\r');
    // For example, hintControle "Longueur" with bounds "1" and "" gives "Longueur\r1 < (valeur
    // admise) < (rien)|Longueur".
    return hintBase + r + QChar(u'|') + SansBlancsADroite(hintBase);
}

bool TexteVersDate(const QString &texte, double &jours)
{
    // Day and month take one or two digits; a three-digit year fails the match. The time part is
    // optional, and seconds within it are optional too.
    static const QRegularExpression forme(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)"));
    const QRegularExpressionMatch m = forme.match(texte.trimmed());
    if (!m.hasMatch())
        return false;
    const QDate date(AnneeComplete(m.captured(3).toInt(), int(m.captured(3).size())), m.captured(2).toInt(),
                     m.captured(1).toInt());
    // QDate takes year, month, day; an impossible day such as 31/02 is rejected.
    if (!date.isValid())
        return false;
    QTime heure(0, 0);
    if (m.hasCaptured(4)) {
        heure = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        // Hours above 23, or minutes or seconds above 59, are rejected.
        if (!heure.isValid())
            return false;
    }
    // For example, "1/1/1900 12:00" gives 2 days plus 43200000 / 86400000 = 2.5.
    jours = double(OrigineDates.daysTo(date)) + heure.msecsSinceStartOfDay() / 86400000.0;
    return true;
}

QString DateVersTexte(double jours, const QString &motif)
{
    // NaN and infinities have no date, so they are written as numbers.
    if (!std::isfinite(jours))
        return FloatToStr(jours);
    // floor keeps the time positive for negative values: -0.25 is day -1 at 18:00, the fraction
    // being 0.75.
    const double entier = std::floor(jours);
    const QDate date = OrigineDates.addDays(static_cast<qint64>(entier));
    const QTime heure = QTime(0, 0).addMSecs(static_cast<int>(std::llround((jours - entier) * 86400000.0)));
    const QString m = motif.isEmpty() ? QStringLiteral("dd/mm/yy") : motif;
    auto deux = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    QString r;
    // Runs of the same letter are taken case-insensitively, and any run of 2 or more gives two
    // digits: "ddd" prints like "dd".
    for (qsizetype i = 0; i < m.size();) {
        const QChar c = m.at(i).toLower();
        qsizetype n = 1;
        while (i + n < m.size() && m.at(i + n).toLower() == c)
            ++n;
        switch (c.unicode()) {
        case u'd':
            r += n >= 2 ? deux(date.day()) : QString::number(date.day());
            break;
        case u'm':
            r += n >= 2 ? deux(date.month()) : QString::number(date.month());
            break;
        case u'y':
            // One to three y's give the last two digits; four or more give the full year.
            r += n >= 4 ? QString::number(date.year()).rightJustified(4, u'0') : deux(date.year() % 100);
            break;
        case u'h':
            r += n >= 2 ? deux(heure.hour()) : QString::number(heure.hour());
            break;
        case u'n':
            r += n >= 2 ? deux(heure.minute()) : QString::number(heure.minute());
            break;
        case u's':
            r += n >= 2 ? deux(heure.second()) : QString::number(heure.second());
            break;
        default:
            // Other characters are copied as a run, so 2.5 with "dd/mm/yyyy hh:nn" gives
            // "01/01/1900 12:00".
            r += m.mid(i, n);
            break;
        }
        i += n;
    }
    return r;
}
