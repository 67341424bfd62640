/*
 * Binds a multi-line box to the panel's relay. The display handler fills the box, remembers both
 * the value and the text the box gives back, and marks a mixed display red and, with
 * FRefuserSaisieMult, read-only. Reads return the box's text, and a change is any difference from
 * that remembered text. Every edit refreshes the panel's buttons, while program changes and pastes
 * are recorded at once.
 */
#include "dcmemo.h"

#include "framework/saisie/annulationliee.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/relais.h"

#include "utility/exception.h"

#include <QApplication>
#include <QPalette>

TdcMemo::TdcMemo(QWidget *parent) : TBoiteTexte(parent)
{
    FBRel = std::make_unique<TdcBaseRelais>(
        this,
        [this](bool multiaff, const QString &valeur, bool) {
            MettreDansBoite(this, valeur);
            savAff = valeur;
            FTexteMontre = TexteMemo();
            setReadOnly(multiaff && FRefuserSaisieMult);
            QPalette p = palette();
            // A mixed display is red; otherwise the application palette's base colour is set back,
            // so a red left by an earlier mixed display goes away.
            p.setColor(QPalette::Base,
                       multiaff ? QColor(0xFF, 0x00, 0x00) : QApplication::palette(this).color(QPalette::Base));
            setPalette(p);
        },
        [this](QString &valeur) { valeur = TexteMemo(); },
        // Compared with what the memo gave back once filled, so that line
        // breaks it writes its own way never count as a change.
        [this](bool &change) { change = TexteMemo() != FTexteMontre; });
    // The undo keys and the menu's Undo are the panel's, never the memo's own history.
    new TAnnulationLiee(this, this);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (TDataControl *dc = DataControl())
            dc->MajBoutons();
    });
}

TdcMemo::~TdcMemo() = default;

QString TdcMemo::TexteMemo() const
{
    return TexteDeBoite(this);
}

void TdcMemo::AfficherValeur(const QString &valeur)
{
    FBRel->AfficherValeur(valeur);
}

void TdcMemo::LireValeur(QString &valeur)
{
    // Works on a copy so that valeur keeps its value when the relay reports nothing (ok false).
    QString copie = valeur;
    bool ok = false;
    FBRel->LireValeur(copie, ok);
    if (ok)
        valeur = copie;
}

void TdcMemo::TypeText(const QString &texte)
{
    MettreDansBoite(this, texte);
    // Without a panel the text changes but nothing is recorded.
    if (TDataControl *dc = DataControl())
        dc->EnregistrerChangements();
}

void TdcMemo::insertFromMimeData(const QMimeData *source)
{
    TBoiteTexte::insertFromMimeData(source);
    // A paste is recorded at once.
    if (TDataControl *dc = DataControl())
        dc->EnregistrerChangements();
}

void TdcMemo::AccesInterdit() const
{
    throw Exception(objectName() + QStringLiteral(" : l'accès à la propriété Lines est interdit"));
}

QString TdcMemo::Text() const
{
    AccesInterdit();
}

void TdcMemo::SetText(const QString &)
{
    AccesInterdit();
}

QString TdcMemo::Lines() const
{
    AccesInterdit();
}

QString TdcMemo::toPlainText() const
{
    AccesInterdit();
}

void TdcMemo::setPlainText(const QString &)
{
    AccesInterdit();
}
