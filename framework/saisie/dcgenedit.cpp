#include "dcgenedit.h"

#include "framework/saisie/annulationliee.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/relais.h"

#include "utility/exception.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"

#include <QKeyEvent>

#include <cmath>

TdcGenEdit::TdcGenEdit(QWidget *parent) : TCustomGenEdit(parent)
{
    FBRel = std::make_unique<TdcBaseRelais>(
        this,
        [this](bool multiaff, const QString &valeur, bool) {
            savAff = valeur;
            TCustomGenEdit::TypeText(valeur);
            setModified(false);
            setReadOnly(multiaff && FRefuserSaisieMult);
            MajCouleur(); // the colour of a value just displayed, not of the previous edit
        },
        [this](QString &valeur) { valeur = ReadText(); }, [this](bool &change) { change = ReadText() != savAff; });
    FBRel->BROnValeurLisible = [this] { return TexteLisible(); };
    // The undo keys and the menu's Undo are the panel's, never the edit's own
    // history (which changed the field without a record); a paste from the
    // menu is recorded at once.
    new TAnnulationLiee(this, this);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (TDataControl *dc = DataControl())
            dc->MajBoutons();
    });
}

TdcGenEdit::~TdcGenEdit() = default;

bool TdcGenEdit::GetValOK() const
{
    return FBRel->AffichageMultiple() || TCustomGenEdit::GetValOK();
}

// ---- Display ---------------------------------------------------------------------

void TdcGenEdit::AfficherValeurI(int32_t valeur)
{
    FBRel->AfficherValeur(QString::number(valeur));
    if (hasFocus())
        selectAll();
}

void TdcGenEdit::AfficherValeurD(double valeur)
{
    FBRel->AfficherValeur(FormaterD(valeur));
    if (hasFocus())
        selectAll();
}

void TdcGenEdit::AfficherValeurDT(double valeur)
{
    FBRel->AfficherValeur(FloatToStr(valeur));
    if (hasFocus())
        selectAll();
}

void TdcGenEdit::AfficherValeurS(const QString &valeur)
{
    FBRel->AfficherValeur(valeur);
    if (hasFocus())
        selectAll();
}

// ---- Read-back -------------------------------------------------------------------

bool TdcGenEdit::LireTexte(QString &texte)
{
    bool ok = false;
    FBRel->LireValeur(texte, ok);
    return ok;
}

namespace {

[[noreturn]] void ValeurIncorrecte(const QString &nom, const QString &texte)
{
    throw Exception(QStringLiteral("%1 : « %2 » n'est pas une valeur correcte").arg(nom, texte));
}

} // namespace

void TdcGenEdit::LireValeurI(int32_t &valeur)
{
    QString texte = QString::number(valeur);
    if (!LireTexte(texte))
        return;
    int32_t v = 0;
    if (TexteVersEntier(SansEspaces(Trim(texte)), v))
        valeur = v;
    else if (FBRel->Modifie())
        ValeurIncorrecte(URtext(), texte);
}

void TdcGenEdit::LireReel(double &valeur, QString texte, double coef, bool commeMontre)
{
    if (!LireTexte(texte))
        return;
    // The texts the field writes for values that are not finite ("NAN",
    // "INF") read back as those values: an undo hands back the text of a
    // value read from a file, which must come back as it was. Typed, such
    // a text never gets here: the panel refuses it first.
    double v = 0.0;
    if (!TexteEcritVersReel(SansEspaces(Trim(texte)), v)) {
        if (FBRel->Modifie())
            ValeurIncorrecte(URtext(), texte);
        return;
    }
    // A value recorded while its field is still being typed (a save, a
    // command) is kept as the field shows it once left, rounded to its
    // decimals: the document must hold the value shown, not one more precise.
    double arrondie = 0.0;
    if (commeMontre && std::isfinite(v) && TexteVersReel(SansEspaces(Trim(FormaterD(v / coef))), arrondie))
        v = arrondie;
    valeur = v / coef;
}

void TdcGenEdit::LireValeurD(double &valeur)
{
    LireReel(valeur, FormaterD(valeur), GE_CoefAff(), true);
}

void TdcGenEdit::LireValeurDT(double &valeur)
{
    LireReel(valeur, FloatToStr(valeur), 1.0, false);
}

void TdcGenEdit::LireValeurS(QString &valeur)
{
    QString texte = valeur;
    if (LireTexte(texte))
        valeur = texte;
}

// ---- Changes by program and by paste ----------------------------------------------

void TdcGenEdit::TypeText(const QString &texte)
{
    TCustomGenEdit::TypeText(texte);
    Changement();
    Sortir();
}

void TdcGenEdit::ApresCollage()
{
    // A paste is recorded at once.
    if (TDataControl *dc = DataControl())
        dc->EnregistrerChangements();
}

void TdcGenEdit::keyPressEvent(QKeyEvent *event)
{
    TCustomGenEdit::keyPressEvent(event);
    if (event->matches(QKeySequence::Paste))
        ApresCollage();
}

// ---- The text belongs to the panel ------------------------------------------------

void TdcGenEdit::AccesInterdit() const
{
    throw Exception(objectName() + QStringLiteral(" : l'accès à la propriété Text est interdit"));
}

QString TdcGenEdit::Text() const
{
    AccesInterdit();
}

void TdcGenEdit::SetText(const QString &)
{
    AccesInterdit();
}

QString TdcGenEdit::text() const
{
    AccesInterdit();
}

void TdcGenEdit::setText(const QString &)
{
    AccesInterdit();
}
